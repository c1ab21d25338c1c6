// The two web links at the foot of the heads-up panel: the maker's page and the partner's page.
#include "app/game_window.h"
#include "audio/media_player.h"
#include "flow/credits_text.h"
#include "flow/links_launcher.h"
#include "world/game_state.h"

void GameWindow::Label2Click() {
    if (soundOn) click->Play();
    OpenWebPage(std::string(kMakerUrl), App().Headless());
}

void GameWindow::Label3Click() {
    if (soundOn) click->Play();
    OpenWebPage(std::string(kPartnerUrl), App().Headless());
}
