#include "game/zombies/ZombieHealth.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "game/effects/EffectPools.h"
#include "game/zombies/ZombieValueTextPool.h"
#include "game/toolkit/DebugUtils.h"
#include "game/zombies/KillSource.h"
#include "game/zombies/WeaponTargetManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombiePhysics.h"
#include "game/zombies/ZombieTally.h"

RH_REGISTER_COMPONENT(_Game::Enemy::ZombieHealth);

namespace _Game::Enemy {

void ZombieHealth::Awake() {
    _zombie = GetComponent<Zombie>();
    _zombiePhysics = GetComponent<ZombiePhysics>();
}

void ZombieHealth::OnEnable() { _dying = false; }

void ZombieHealth::Start() {
    // The colour death plays two particle systems; a template with fewer cannot show it.
    if (_deathEffects.size() < 2 || !_deathEffects[0] || !_deathEffects[1])
        _Tools::Helpers::DebugUtils::LogError("ZombieHealth of " + GetSceneObject().GetName() +
                                              " needs two death particle systems in _deathEffects");
}

bool ZombieHealth::DeathEffect(float rewardValue, float delay) {
    // A body stays in a beam or a blast while it dies, and killers may meet it again: only the
    // first death counts and pays.
    if (_dying) return false;
    _dying = true;
    Engine::SceneObject& object = GetSceneObject();
    Zombie* zombie = _zombie.Get();
    if (Zombie::BuildUpLevel() == 1) {
        // Only the first tower gun aims at listed zombies, and only it needs them gone at once.
        if (ZombiePhysics* physics = _zombiePhysics.Get()) physics->DisableCollider();
        if (auto* targets = WeaponTargetManager::Instance()) {
            auto& list = targets->zombies;
            const auto isThis = [zombie](const Engine::Ref<Zombie>& listed) { return listed.Raw() == zombie; };
            if (auto it = std::find_if(list.begin(), list.end(), isThis); it != list.end()) list.erase(it);
        }
    }
    // Untagged for the killers that test the tag, off the zombie layer for those that select by
    // layer (the laser, the blast): a beam passes on through the body to the next zombie.
    object.SetTag("Untagged");
    object.SetLayer(Zombie::DyingLayer());
    if (zombie) zombie->PaintDead(_deathColor);
    ZombieTally::CountKill(KillAttribution::Current(), rewardValue);
    if (OnZombieDeath.HasSubscribers()) OnZombieDeath.Raise(rewardValue);
    DisplayValueText(rewardValue);
    StartRoutine(RemoveZombie(delay));
    return true;
}

void ZombieHealth::DisplayValueText(float rewardValue) {
    if (ZombieValueText* near = ZombieValueText::RisingNear(GetTransform().GetPosition())) {
        near->AddValue(rewardValue);
        return;
    }
    auto* pool = Pools::Enemy::ZombieValueTextPool::Instance();
    if (!pool) return;
    ZombieValueText* text = pool->Get();
    if (!text) return;
    text->GetTransform().SetPositionAndRotation(GetTransform().GetPosition(), Engine::Quaternion{1, 0, 0, 0});
    text->SetValueText(rewardValue);
    text->GetSceneObject().SetActive(true);
}

Engine::Routine ZombieHealth::RemoveZombie(float delay) {
    co_await Engine::WaitSeconds{delay};
    if (Zombie* zombie = _zombie.Get()) zombie->ReturnToPoolOnDeath();
}

template <class Pool>
void ZombieHealth::PlayPooledEffect() {
    auto* pool = Pool::Instance();
    if (!pool) return;
    auto* effect = pool->Get();
    if (!effect) return;
    effect->GetTransform().SetPosition(GetTransform().GetPosition());
    effect->GetSceneObject().SetActive(true);
}

void ZombieHealth::Death(float rewardValue) {
    if (!DeathEffect(rewardValue, kRemoveDelay)) return;
    if (OnZombieDeathEffect.HasSubscribers()) OnZombieDeathEffect.Raise();
    PlayPooledEffect<Pools::Effects::SplatEffectPool>();
}

void ZombieHealth::Death(float rewardValue, Engine::Color hitColor) {
    if (!DeathEffect(rewardValue, kRemoveDelay)) return;
    if (OnZombieDeathEffect.HasSubscribers()) OnZombieDeathEffect.Raise();
    Engine::ParticleSystem* first = _deathEffects.size() > 0 ? _deathEffects[0].Get() : nullptr;
    Engine::ParticleSystem* second = _deathEffects.size() > 1 ? _deathEffects[1].Get() : nullptr;
    if (first) first->SetStartColor(hitColor);
    if (second) second->SetStartColor(hitColor);
    if (first) first->Play();
    if (second) second->Play();
}

void ZombieHealth::Death(float forceValue, Engine::Vector3 direction, float rewardValue) {
    if (!DeathEffect(rewardValue, kRemoveDelay)) return;
    if (OnZombieCannonHit.HasSubscribers()) OnZombieCannonHit.Raise(forceValue, direction, kRemoveDelay);
}

void ZombieHealth::DeathByWater(float rewardValue) {
    if (!DeathEffect(rewardValue, kRemoveDelay)) return;
    if (OnZombieDeathEffect.HasSubscribers()) OnZombieDeathEffect.Raise();
    if (ZombiePhysics* physics = _zombiePhysics.Get()) physics->WaterDive();
    PlayPooledEffect<Pools::Effects::WaterSplashPool>();
}

}  // namespace _Game::Enemy
