#pragma once
#include "engine/core/Component.h"

namespace _Game::Effects {

/// Plays a poof where it stands at every tower build-up.
class WeaponVisualEffect final : public Engine::Component {
    RH_COMPONENT(WeaponVisualEffect)
protected:
    void Start() override;

private:
    void WeaponManager_OnWeaponUpgrade();
};

}  // namespace _Game::Effects
