#pragma once
#include <vector>

#include "engine/audio/AudioServer.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace _Game::Audio {

/// The interface's small sound control: one button mutes and unmutes (as M does); three step the
/// master, effects and music volumes through a few levels. Its labels follow the settings
/// however they change.
class SoundControl final : public Engine::Component {
    RH_COMPONENT(SoundControl)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _muteButton);
        RH_FIELD(v, _muteLabel);
        RH_FIELD(v, _volumeButton);
        RH_FIELD(v, _volumeLabel);
        RH_FIELD(v, _effectsButton);
        RH_FIELD(v, _effectsLabel);
        RH_FIELD(v, _musicButton);
        RH_FIELD(v, _musicLabel);
        RH_FIELD(v, _volumeSteps, 0, 1);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void MuteButton_OnClick();
    void VolumeButton_OnClick();
    void EffectsButton_OnClick();
    void MusicButton_OnClick();
    /// The level of `_volumeSteps` after `current`: the next below it, or back to the loudest.
    float NextStep(float current) const;
    /// Shows the settings as they are now.
    void Refresh();

    Engine::Ref<Engine::Button> _muteButton;
    Engine::Ref<Engine::TextLabel> _muteLabel;
    Engine::Ref<Engine::Button> _volumeButton;
    Engine::Ref<Engine::TextLabel> _volumeLabel;
    Engine::Ref<Engine::Button> _effectsButton;
    Engine::Ref<Engine::TextLabel> _effectsLabel;
    Engine::Ref<Engine::Button> _musicButton;
    Engine::Ref<Engine::TextLabel> _musicLabel;
    /// Master volume levels, loudest first; a tap moves to the next and the last leads back.
    std::vector<float> _volumeSteps{1.0f, 0.6f, 0.3f};
    Engine::AudioVolumes _shown{-1.0f, -1.0f, -1.0f, false};
};

}  // namespace _Game::Audio
