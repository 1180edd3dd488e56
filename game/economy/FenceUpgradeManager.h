#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"

namespace _Game::Managers {

/// The price list of the next fence model.
class FenceUpgradeManager final : public SingleStepUpgradeManager {
    RH_COMPONENT(FenceUpgradeManager)
public:
    FenceUpgradeManager()
        : SingleStepUpgradeManager(Helpers::ConstUtils::FENCE_LEVEL, Helpers::ConstUtils::FENCE_PRICE) {}

    /// The registered manager while it lives, else nullptr.
    static FenceUpgradeManager* Instance() { return _instance.Get(); }

protected:
    void Awake() override {
        if (Register(_instance, *this)) Load();
    }

private:
    static inline Engine::Ref<FenceUpgradeManager> _instance;
};

}  // namespace _Game::Managers
