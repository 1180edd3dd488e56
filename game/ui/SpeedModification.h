#pragma once
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "game/ui/UpgradeButton.h"

namespace _Game::UI::Upgrade {

/// The game-speed button: the next step of the speed-up factor.
class SpeedModification final : public UpgradeButton {
    RH_COMPONENT(SpeedModification)
public:
    /// The purchase request, with the tapped button's refresh.
    static inline Engine::Event<Engine::Action>& OnSpeedModification = Signals::OnSpeedModification;

protected:
    void Upgrade() override;
    void UpdateValues() override;
    void CheckInteractivity() override;
};

}  // namespace _Game::UI::Upgrade
