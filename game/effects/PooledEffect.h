#pragma once
#include "engine/core/Component.h"
#include "engine/effects/ParticleSystem.h"
#include "game/toolkit/GenericObjectPool.h"

namespace _Game::Effects {

/// A one-shot particle effect that goes back to its pool once its particle system has run for
/// its duration. Its particle system plays by itself on activation. `Self` is the concrete effect.
template <class Self>
class PooledEffect : public Engine::Component {
protected:
    void Awake() override { _particleSystem = GetComponent<Engine::ParticleSystem>(); }
    void OnEnable() override { StartRoutine(DisableParticleSystem()); }

private:
    Engine::Routine DisableParticleSystem() {
        Engine::ParticleSystem* particles = _particleSystem.Get();
        co_await Engine::WaitSeconds{particles ? particles->GetDuration() : 0.0f};
        if (auto* pool = _Tools::Helpers::GenericObjectPool<Self>::Instance())
            pool->ReturnToPool(static_cast<Self*>(this));
    }

    Engine::Ref<Engine::ParticleSystem> _particleSystem;
};

class CannonAmmoExplosionEffect final : public PooledEffect<CannonAmmoExplosionEffect> {
    RH_COMPONENT(CannonAmmoExplosionEffect)
};
class PoofEffect final : public PooledEffect<PoofEffect> {
    RH_COMPONENT(PoofEffect)
};
class SplatEffect final : public PooledEffect<SplatEffect> {
    RH_COMPONENT(SplatEffect)
};
class WaterSplash final : public PooledEffect<WaterSplash> {
    RH_COMPONENT(WaterSplash)
};

}  // namespace _Game::Effects
