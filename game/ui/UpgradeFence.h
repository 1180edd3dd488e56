#pragma once
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "game/ui/UpgradeButton.h"

namespace _Game::UI::Upgrade {

/// The fence button: the next fence model. The fence panel pulses it when it first shows; a tap
/// stops that and leaves it at 0.7 of its size.
class UpgradeFence final : public UpgradeButton {
    RH_COMPONENT(UpgradeFence)
public:
    /// The purchase request, with the tapped button's refresh.
    static inline Engine::Event<Engine::Action>& OnFenceUpgrade = Signals::OnFenceUpgrade;

protected:
    void Upgrade() override;
    void UpdateValues() override;
    void KillActiveTween() override;
    void CheckInteractivity() override;
};

}  // namespace _Game::UI::Upgrade
