#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"

namespace _Game::Managers {

/// The price list of a new track.
class TrackUpgradeManager final : public SingleStepUpgradeManager {
    RH_COMPONENT(TrackUpgradeManager)
public:
    TrackUpgradeManager()
        : SingleStepUpgradeManager(Helpers::ConstUtils::TRACK_LEVEL, Helpers::ConstUtils::TRACK_PRICE) {}

    /// The registered manager while it lives, else nullptr.
    static TrackUpgradeManager* Instance() { return _instance.Get(); }

protected:
    void Awake() override {
        if (Register(_instance, *this)) Load();
    }

private:
    static inline Engine::Ref<TrackUpgradeManager> _instance;
};

}  // namespace _Game::Managers
