#include "game/audio/SoundSettings.h"

#include "engine/audio/AudioSettings.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"

RH_REGISTER_COMPONENT(_Game::Audio::SoundSettings);

namespace _Game::Audio {

void SoundSettings::Start() {
    // A tutorial that starts again clears the whole store; the player's sound settings are not
    // tutorial progress, so they are written back as they stand.
    Engine::Store* store = Engine::Runtime::Current().GetServer<Engine::Store>();
    if (store && Engine::Audio::GetServer() && !Engine::AudioSettings::IsSaved(*store))
        Engine::AudioSettings::Save(*store, GetVolumes());
}

void SoundSettings::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::M)) ToggleMute();
}

Engine::AudioVolumes SoundSettings::GetVolumes() const {
    const Engine::AudioServer* server = Engine::Audio::GetServer();
    return server ? server->GetVolumes() : Engine::AudioVolumes{};
}

void SoundSettings::ToggleMute() {
    Engine::AudioVolumes volumes = GetVolumes();
    volumes.muted = !volumes.muted;
    Engine::AudioSettings::Change(volumes);
}

}  // namespace _Game::Audio
