/*
 * Ties the single-step price rule to the track's own level and price keys. Both are read from the
 * store on wake, and each advance writes them back.
 */
#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// The price list of a new track.
class TrackUpgradeManager final : public _Tools::Helpers::Singleton<TrackUpgradeManager, SingleStepUpgradeManager> {
    RH_COMPONENT(TrackUpgradeManager)
public:
    TrackUpgradeManager()
        : Singleton(Helpers::ConstUtils::TRACK_LEVEL, Helpers::ConstUtils::TRACK_PRICE) {}

protected:
    void OnAwake() override { Load(); }
};

}  // namespace _Game::Managers
