/*
 * Gives each effect type a pool class of its own. A finished effect looks up the pool by its own
 * type, while a missing pool is reported by the effect's PoolName, so that text has to follow any
 * renaming here.
 */
#pragma once
#include "game/effects/PooledEffect.h"
#include "game/toolkit/GenericObjectPool.h"

namespace _Game::Pools::Effects {

using _Tools::Helpers::GenericObjectPool;

class PoofEffectPool final : public GenericObjectPool<_Game::Effects::PoofEffect> {
    RH_COMPONENT(PoofEffectPool)
};
class SplatEffectPool final : public GenericObjectPool<_Game::Effects::SplatEffect> {
    RH_COMPONENT(SplatEffectPool)
};
class WaterSplashPool final : public GenericObjectPool<_Game::Effects::WaterSplash> {
    RH_COMPONENT(WaterSplashPool)
};
class CannonAmmoExplosionEffectPool final : public GenericObjectPool<_Game::Effects::CannonAmmoExplosionEffect> {
    RH_COMPONENT(CannonAmmoExplosionEffectPool)
};

}  // namespace _Game::Pools::Effects
