#include "game/audio/SoundWhileActive.h"

#include "engine/audio/AudioServer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

RH_REGISTER_COMPONENT(_Game::Audio::SoundWhileActive);

namespace _Game::Audio {

void SoundWhileActive::Update() {
    // Real time: a hum is continuous, so a faster game does not make it denser. A paused game
    // refuses game sounds by itself, so the hum waits and comes back with the game.
    if (Engine::Time::GetTimeScale() <= 0.0f) return;
    _untilNext -= Engine::Time::UnscaledDeltaTime();
    if (_untilNext > 0.0f) return;
    if (Engine::Audio::Play(_sound)) _untilNext = _interval;
}

}  // namespace _Game::Audio
