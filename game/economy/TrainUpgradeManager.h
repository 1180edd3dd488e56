#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"

namespace _Game::Managers {

/// The price list of one more carriage for the Small train.
class TrainUpgradeManager final : public TwoPhaseUpgradeManager {
    RH_COMPONENT(TrainUpgradeManager)
public:
    TrainUpgradeManager()
        : TwoPhaseUpgradeManager(Helpers::ConstUtils::TRAIN_LEVEL, Helpers::ConstUtils::TRAIN_PRICE) {}

    /// The registered manager while it lives, else nullptr.
    static TrainUpgradeManager* Instance() { return _instance.Get(); }

protected:
    void Awake() override {
        if (Register(_instance, *this)) Load();
    }

private:
    static inline Engine::Ref<TrainUpgradeManager> _instance;
};

}  // namespace _Game::Managers
