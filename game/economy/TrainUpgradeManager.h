#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// The price list of one more carriage for the Small train.
class TrainUpgradeManager final : public _Tools::Helpers::Singleton<TrainUpgradeManager, TwoPhaseUpgradeManager> {
    RH_COMPONENT(TrainUpgradeManager)
public:
    TrainUpgradeManager()
        : Singleton(Helpers::ConstUtils::TRAIN_LEVEL, Helpers::ConstUtils::TRAIN_PRICE) {}

protected:
    void OnAwake() override { Load(); }
};

}  // namespace _Game::Managers
