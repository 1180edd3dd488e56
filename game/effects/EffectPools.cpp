/*
 * Registers the one-shot effects together with their pools. Their classes are defined entirely in
 * headers, so this source file gives each registration a single place.
 */
#include "game/effects/EffectPools.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(_Game::Effects::CannonAmmoExplosionEffect);
RH_REGISTER_COMPONENT(_Game::Effects::PoofEffect);
RH_REGISTER_COMPONENT(_Game::Effects::SplatEffect);
RH_REGISTER_COMPONENT(_Game::Effects::WaterSplash);
RH_REGISTER_COMPONENT(_Game::Pools::Effects::PoofEffectPool);
RH_REGISTER_COMPONENT(_Game::Pools::Effects::SplatEffectPool);
RH_REGISTER_COMPONENT(_Game::Pools::Effects::WaterSplashPool);
RH_REGISTER_COMPONENT(_Game::Pools::Effects::CannonAmmoExplosionEffectPool);
