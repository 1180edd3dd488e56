/*
 * Plays a sound on each enabling except the first after Awake, which only clears the flag.
 */
#include "game/audio/SoundOnEnable.h"

#include "engine/audio/AudioServer.h"
#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(_Game::Audio::SoundOnEnable);

namespace _Game::Audio {

void SoundOnEnable::OnEnable() {
    if (_firstEnable) {
        _firstEnable = false;
        return;
    }
    Engine::Audio::Play(_sound);
}

}  // namespace _Game::Audio
