#pragma once
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/ammunition/Ammo.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/GenericObjectPool.h"
#include "game/zombies/IKillable.h"
#include "game/zombies/KillSource.h"

namespace _Game::Ammunition {

/// A bullet kind `Self` that lives in the pool of its own class. Without its pool a bullet still
/// leaves play, so nothing keeps flying forever.
template <class Self>
class PooledAmmo : public Ammo {
protected:
    void ReturnAmmoToPool() override {
        if (auto* pool = _Tools::Helpers::GenericObjectPool<Self>::Instance())
            pool->ReturnToPool(static_cast<Self*>(this));
        else
            GetSceneObject().SetActive(false);
    }
};

/// An ordinary bullet: kills the living zombie it touches with the hit-colour death, paying the
/// income it was loaded with, and names `Source` as the killer. Anything else only ends it.
template <class Self, Enemy::KillSource Source>
class KillingAmmo : public PooledAmmo<Self> {
public:
    static constexpr Enemy::KillSource KillSource = Source;

protected:
    void AmmoDamage(Engine::Collider& other) override {
        Engine::SceneObject& object = other.GetSceneObject();
        // A dying zombie has dropped its tag: the bullet ends on it without a second kill.
        if (!object.CompareTag(Helpers::ConstUtils::ZOMBIE_TAG)) return;
        auto* killable = object.GetComponent<Enemy::IKillable>();
        if (!killable) return;
        Enemy::KillAttribution::Scope scope(Source);
        killable->Death(this->_incomeValue, this->_hitColor);
    }
};

}  // namespace _Game::Ammunition
