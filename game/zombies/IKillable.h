#pragma once
#include "engine/core/Math.h"

namespace _Game::Enemy {

/// What everything that kills a zombie calls on the zombie it touched. Found on a collider's
/// scene object as a component that also implements this interface.
class IKillable {
public:
    virtual ~IKillable() = default;

    /// Dies paying `rewardValue`.
    virtual void Death(float rewardValue) = 0;
    /// Dies paying `rewardValue`, its death particles in `hitColor`.
    virtual void Death(float rewardValue, Engine::Color hitColor) = 0;
    /// Dies thrown along `direction` × `forceValue` (world space, not normalised), paying `rewardValue`.
    virtual void Death(float forceValue, Engine::Vector3 direction, float rewardValue) = 0;
    /// Dies sinking in water, paying `rewardValue`.
    virtual void DeathByWater(float rewardValue) = 0;
};

}  // namespace _Game::Enemy
