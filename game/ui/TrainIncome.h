#pragma once
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "game/ui/UpgradeButton.h"

namespace _Game::UI::Upgrade {

/// The train-income button: more cash per kill by a train.
class TrainIncome final : public UpgradeButton {
    RH_COMPONENT(TrainIncome)
public:
    /// The purchase request, with the tapped button's refresh.
    static inline Engine::Event<Engine::Action>& OnTrainIncomeIncrease = Signals::OnTrainIncomeIncrease;

protected:
    void Upgrade() override;
    void UpdateValues() override;
    void CheckInteractivity() override;
};

}  // namespace _Game::UI::Upgrade
