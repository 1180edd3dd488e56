#pragma once
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "game/ui/UpgradeButton.h"

namespace _Game::UI::Upgrade {

/// The build-up button: the tower weapon's next model. Pulses the first time it is affordable on
/// an install.
class BuildUp final : public UpgradeButton {
    RH_COMPONENT(BuildUp)
public:
    /// The purchase request, with the tapped button's refresh.
    static inline Engine::Event<Engine::Action>& OnWeaponBuildUp = Signals::OnWeaponBuildUp;
    /// Saved 1 once the button has pulsed on this install.
    static constexpr std::string_view WEAPON_TUTORIAL_SCALE = "WeaponTutorialScale";

protected:
    void Upgrade() override;
    void UpdateValues() override;
    void KillActiveTween() override;
    void CheckInteractivity() override;
};

}  // namespace _Game::UI::Upgrade
