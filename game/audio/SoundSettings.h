#pragma once
#include "engine/audio/AudioServer.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Audio {

/// The player's sound settings in the game: M mutes and unmutes, and the change is saved at once.
/// The saved values are applied before the first frame (so even the consent screen's click
/// honours them); this component keeps them saved through a tutorial that clears the store.
class SoundSettings final : public _Tools::Helpers::Singleton<SoundSettings> {
    RH_COMPONENT(SoundSettings)
public:
    void ToggleMute();
    /// The settings now (full volume, not muted, without an audio server).
    Engine::AudioVolumes GetVolumes() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace _Game::Audio
