#pragma once
#include "engine/core/Component.h"
#include "engine/effects/ParticleSystem.h"
#include "game/toolkit/ComponentExtensions.h"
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
        auto* pool = _Tools::Helpers::GenericObjectPool<Self>::Instance();
        if (!_Tools::Extensions::ComponentExtensions::IsNotNull(pool, Self::PoolName, nullptr)) {
            // Without a pool the effect still ends, said once, as a train part without one does.
            GetSceneObject().SetActive(false);
            co_return;
        }
        pool->ReturnToPool(static_cast<Self*>(this));
    }

    Engine::Ref<Engine::ParticleSystem> _particleSystem;
};

class CannonAmmoExplosionEffect final : public PooledEffect<CannonAmmoExplosionEffect> {
    RH_COMPONENT(CannonAmmoExplosionEffect)
public:
    static constexpr std::string_view PoolName = "CannonAmmoExplosionEffectPool";
};
class PoofEffect final : public PooledEffect<PoofEffect> {
    RH_COMPONENT(PoofEffect)
public:
    static constexpr std::string_view PoolName = "PoofEffectPool";
};
class SplatEffect final : public PooledEffect<SplatEffect> {
    RH_COMPONENT(SplatEffect)
public:
    static constexpr std::string_view PoolName = "SplatEffectPool";
};
class WaterSplash final : public PooledEffect<WaterSplash> {
    RH_COMPONENT(WaterSplash)
public:
    static constexpr std::string_view PoolName = "WaterSplashPool";
};

}  // namespace _Game::Effects
