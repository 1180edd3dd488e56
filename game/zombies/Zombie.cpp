/*
 * Gives a zombie its living tag and layer each time it is enabled, colours its figure and lists it
 * for the tower gun. The trigger test reads the tag set on enabling, so a body that lost it at
 * death is not listed again. The outfit index runs through several calls: Awake picks the first,
 * SetColor reads it, and OnDisable moves it on.
 */
#include "game/zombies/Zombie.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "game/flow/ConstUtils.h"
#include "game/zombies/ZombiePool.h"
#include "game/toolkit/Prefs.h"
#include "game/zombies/WeaponTargetManager.h"

RH_REGISTER_COMPONENT(_Game::Enemy::Zombie);
RH_REGISTER_COMPONENT(_Game::Enemy::WeaponTargetManager);
RH_REGISTER_COMPONENT(_Game::Pools::Enemy::ZombiePool);

namespace _Game::Enemy {

using Helpers::ConstUtils;

// Read from the preferences at each call, so a stored upgrade counts at once; with nothing stored
// the level is 1, the first tower gun.
int Zombie::BuildUpLevel() { return _Tools::Helpers::Prefs::GetInt(ConstUtils::WEAPON_BUILD_UP_LEVEL, 1); }

int Zombie::ZombieLayer() {
    static const int layer = Engine::Layers::NameToLayer("Zombie");
    return layer;
}

int Zombie::DyingLayer() {
    static const int layer = Engine::Layers::NameToLayer("Default");
    return layer;
}

// Undoes what ZombieHealth::DeathEffect did to the tag and layer; without this a reused zombie
// would be passed over by killers that test either.
void Zombie::OnEnable() {
    Engine::SceneObject& object = GetSceneObject();
    object.SetTag(std::string(ConstUtils::ZOMBIE_TAG));
    object.SetLayer(ZombieLayer());
}

namespace {
constexpr std::string_view kColor = "_Color";
}  // namespace

void Zombie::Awake() {
    _clothesColors.clear();
    // A missing part still gets a white entry, so index i means the same part in both lists.
    for (const auto& part : _clothesPropertyOverrides)
        _clothesColors.push_back(part ? part->GetColorValue(kColor, 0) : Engine::Color{1, 1, 1, 1});
    // With 3 outfits, siblings 6, 7 and 8 start on outfits 0, 1 and 2. A negative index is raised
    // to 0 before the cast, which would turn it into a huge number.
    if (!_outfits.empty())
        _outfit = static_cast<std::size_t>(std::max(GetTransform().GetSiblingIndex(), 0)) % _outfits.size();
}

void Zombie::OnDisable() {
    // Back in the pool: the next spawn wears the next outfit.
    if (!_outfits.empty()) _outfit = (_outfit + 1) % _outfits.size();
}

void Zombie::SetColor(const Engine::Color& color) {
    if (auto* body = _materialPropertyOverride.Get()) body->SetColorProperty(kColor, color, 0);
    for (const auto& skin : _skinPropertyOverrides)
        if (auto* part = skin.Get()) part->SetColorProperty(kColor, color, 0);
    const std::vector<Engine::Color>* outfit = _outfits.empty() ? nullptr : &_outfits[_outfit].colors;
    for (std::size_t i = 0; i < _clothesPropertyOverrides.size() && i < _clothesColors.size(); ++i) {
        // The prefab colour is written back rather than skipped, because PaintDead may have
        // covered it. With 2 outfit colours and 3 parts, part 2 gets its prefab colour.
        const Engine::Color& clothes = outfit && i < outfit->size() ? (*outfit)[i] : _clothesColors[i];
        if (auto* part = _clothesPropertyOverrides[i].Get()) part->SetColorProperty(kColor, clothes, 0);
    }
}

void Zombie::PaintDead(const Engine::Color& color) {
    SetColor(color);
    // Must follow SetColor, which has just dressed these parts again.
    for (const auto& clothes : _clothesPropertyOverrides)
        if (auto* part = clothes.Get()) part->SetColorProperty(kColor, color, 0);
}

void Zombie::ReturnToPoolOnDeath() {
    if (auto* pool = Pools::Enemy::ZombiePool::Instance()) pool->ReturnToPool(this);
}

void Zombie::OnTriggerEnter(Engine::Collider& other) {
    if (!other.GetSceneObject().CompareTag(ConstUtils::DETECTION_CIRCLE_TAG)) return;
    // A dying body that touches the circle again (a sinking one gets its collider back) is no target.
    if (!GetSceneObject().CompareTag(ConstUtils::ZOMBIE_TAG)) return;
    // Only the first tower gun aims; later models fire straight ahead and need no list.
    if (BuildUpLevel() != 1) return;
    if (auto* targets = WeaponTargetManager::Instance()) targets->zombies.push_back(this);
}

}  // namespace _Game::Enemy
