#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "game/toolkit/MaterialPropertyOverride.h"

namespace _Game::Enemy {

/// A zombie's identity: its tag and layer while it walks, its colour, its place in the tower
/// gun's target list, and its way back to the pool.
class Zombie final : public Engine::Component {
    RH_COMPONENT(Zombie)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _materialPropertyOverride);
        RH_FIELD(v, _skinPropertyOverrides);
        RH_FIELD(v, _clothesPropertyOverrides);
    }

    /// Paints the body (and the other skin parts of a figure made of several pieces) through
    /// their "_Color" override, and dresses it in its own clothes again.
    void SetColor(const Engine::Color& color);
    /// Paints the whole figure, skin and clothes, in `color`: how a dead zombie lies.
    void PaintDead(const Engine::Color& color);
    /// Hands the zombie back to the zombie pool, which deactivates it.
    void ReturnToPoolOnDeath();

    void OnTriggerEnter(Engine::Collider& other) override;

    /// The stored tower build-up level, which decides whether zombies are tower-gun targets.
    static int BuildUpLevel();
    /// The index of the physics layer "Zombie", the layer of a living zombie.
    static int ZombieLayer();
    /// The index of the physics layer "Default", where a dying body lies out of reach of the
    /// killers that select by layer.
    static int DyingLayer();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<_Tools::Helpers::MaterialPropertyOverride> _materialPropertyOverride;
    // The figure is built of several primitives; these take the body's colour with it.
    std::vector<Engine::Ref<_Tools::Helpers::MaterialPropertyOverride>> _skinPropertyOverrides;
    // The parts that keep colours of their own while it walks (trousers, shirt, eyes), and those
    // colours, as the prefab sets them.
    std::vector<Engine::Ref<_Tools::Helpers::MaterialPropertyOverride>> _clothesPropertyOverrides;
    std::vector<Engine::Color> _clothesColors;
};

}  // namespace _Game::Enemy
