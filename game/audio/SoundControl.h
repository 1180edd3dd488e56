#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace _Game::Audio {

/// The interface's small sound control: one button mutes and unmutes (as M does), one steps the
/// master volume through a few levels. Its labels follow the settings however they change.
class SoundControl final : public Engine::Component {
    RH_COMPONENT(SoundControl)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _muteButton);
        RH_FIELD(v, _muteLabel);
        RH_FIELD(v, _volumeButton);
        RH_FIELD(v, _volumeLabel);
        RH_FIELD(v, _volumeSteps);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MuteButton_OnClick();
    void VolumeButton_OnClick();
    /// Shows the settings as they are now.
    void Refresh();

    Engine::Ref<Engine::Button> _muteButton;
    Engine::Ref<Engine::TextLabel> _muteLabel;
    Engine::Ref<Engine::Button> _volumeButton;
    Engine::Ref<Engine::TextLabel> _volumeLabel;
    /// Master volume levels, loudest first; a tap moves to the next and the last leads back.
    std::vector<float> _volumeSteps{1.0f, 0.6f, 0.3f};
    bool _shownMuted = false;
    float _shownVolume = -1.0f;
};

}  // namespace _Game::Audio
