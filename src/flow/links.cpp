// The two web links at the foot of the heads-up panel: the maker's page and the partner's page.
#include "flow/credits_text.h"
#include "flow/links_launcher.h"
#include "flow/screens.h"
#include "ui/application.h"
#include "ui/journal.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"

void Label2Click(GameControls& w) {
    PlayEffect(w.click);
    OpenWebPage(std::string(kMakerUrl), w.app->Headless() || ui::Journal::Get().Replaying());
}

void Label3Click(GameControls& w) {
    PlayEffect(w.click);
    OpenWebPage(std::string(kPartnerUrl), w.app->Headless() || ui::Journal::Get().Replaying());
}
