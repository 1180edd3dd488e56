#pragma once
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "game/ui/UpgradeButton.h"

namespace _Game::UI::Upgrade {

/// The add-carriage button: one more carriage for the Small train. Pulses the first time it is
/// affordable on an install.
class AddTrain final : public UpgradeButton {
    RH_COMPONENT(AddTrain)
public:
    /// The purchase request, with the tapped button's refresh.
    static inline Engine::Event<Engine::Action>& OnTrainAddition = Signals::OnTrainAddition;
    /// Saved 1 once the button has pulsed on this install.
    static constexpr std::string_view TRAIN_TUTORIAL_SCALE = "TrainTutorialScale";

protected:
    void Upgrade() override;
    void UpdateValues() override;
    void KillActiveTween() override;
    void CheckInteractivity() override;
};

}  // namespace _Game::UI::Upgrade
