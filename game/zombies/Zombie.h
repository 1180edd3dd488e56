#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "game/toolkit/MaterialPropertyOverride.h"

namespace _Game::Enemy {

/// One set of clothes: a colour for each of the figure's clothes parts, in their order (parts
/// past the list keep the prefab's colour).
struct ZombieOutfit {
    std::vector<Engine::Color> colors;

    void VisitFields(Engine::FieldVisitor& v) { RH_FIELD(v, colors); }
};

/// A zombie's identity: its tag and layer while it walks, its colour, its place in the tower
/// gun's target list, and its way back to the pool.
class Zombie final : public Engine::Component {
    RH_COMPONENT(Zombie)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _materialPropertyOverride);
        RH_FIELD(v, _skinPropertyOverrides);
        RH_FIELD(v, _clothesPropertyOverrides);
        RH_FIELD(v, _outfits);
    }

    /// Paints the body (and the other skin parts of a figure made of several pieces) through
    /// their "_Color" override, and dresses it again: in its outfit, or in the prefab's clothes.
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
    void OnDisable() override;

private:
    Engine::Ref<_Tools::Helpers::MaterialPropertyOverride> _materialPropertyOverride;
    // The figure is built of several primitives; these take the body's colour with it.
    std::vector<Engine::Ref<_Tools::Helpers::MaterialPropertyOverride>> _skinPropertyOverrides;
    // The parts that keep colours of their own while it walks (trousers, shirt, eyes), and those
    // colours, as the prefab sets them.
    std::vector<Engine::Ref<_Tools::Helpers::MaterialPropertyOverride>> _clothesPropertyOverrides;
    std::vector<Engine::Color> _clothesColors;
    // The outfits a crowd is dressed in, one a spawn: each zombie walks the list from its own
    // place in the pool, so a wave is mixed and no random draw is taken from the game.
    std::vector<ZombieOutfit> _outfits;
    std::size_t _outfit = 0;
};

}  // namespace _Game::Enemy
