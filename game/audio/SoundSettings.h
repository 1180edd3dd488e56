#pragma once
#include "engine/audio/AudioServer.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Audio {

/// The player's sound settings in the game: M mutes and unmutes, the interface's sound control
/// changes the volumes, and every change is saved at once. The saved values are applied before
/// the first frame, so even the consent screen's click honours them.
class SoundSettings final : public _Tools::Helpers::Singleton<SoundSettings> {
    RH_COMPONENT(SoundSettings)
public:
    void ToggleMute();
    void SetMasterVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    /// The settings now (full volume, not muted, without an audio server).
    Engine::AudioVolumes GetVolumes() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Change(const Engine::AudioVolumes& volumes);
};

}  // namespace _Game::Audio
