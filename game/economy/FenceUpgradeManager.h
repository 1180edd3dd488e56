/*
 * Binds the single-step price list to the fence's own saved level and price keys, and loads it on
 * wake.
 */
#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// The price list of the next fence model.
class FenceUpgradeManager final : public _Tools::Helpers::Singleton<FenceUpgradeManager, SingleStepUpgradeManager> {
    RH_COMPONENT(FenceUpgradeManager)
public:
    FenceUpgradeManager()
        : Singleton(Helpers::ConstUtils::FENCE_LEVEL, Helpers::ConstUtils::FENCE_PRICE) {}

protected:
    // The constructor only hands over the keys; the saved values are read here.
    void OnAwake() override { Load(); }
};

}  // namespace _Game::Managers
