#pragma once
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "game/ui/UpgradeButton.h"

namespace _Game::UI::Upgrade {

/// The weapon-income button: more cash per kill by the tower and carriage guns.
class WeaponIncome final : public UpgradeButton {
    RH_COMPONENT(WeaponIncome)
public:
    /// The purchase request, with the tapped button's refresh.
    static inline Engine::Event<Engine::Action>& OnWeaponIncomeIncrease = Signals::OnWeaponIncomeIncrease;

protected:
    void Upgrade() override;
    void UpdateValues() override;
    void CheckInteractivity() override;
};

}  // namespace _Game::UI::Upgrade
