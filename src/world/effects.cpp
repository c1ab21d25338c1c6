// Sound effects under the sound switch.
#include "world/effects.h"

#include "audio/media_player.h"
#include "world/game_state.h"

void PlayEffect(audio::MediaPlayer* player) {
    if (soundOn) player->Play();
}
