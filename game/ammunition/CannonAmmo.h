#pragma once
#include <string>
#include <vector>

#include "engine/effects/Trail.h"
#include "game/ammunition/PooledAmmo.h"

namespace _Game::Ammunition {

/// The cannon's shell: explodes on the ground or on a zombie, throwing every zombie within its
/// radius backwards from where it faces, each paying the shell's income.
class CannonAmmo final : public PooledAmmo<CannonAmmo> {
    RH_COMPONENT(CannonAmmo)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        PooledAmmo::VisitFields(v);
        RH_FIELD(v, _trailRenderer);
        RH_FIELD(v, _explosionRadius, 0);
        RH_FIELD(v, _explosionForce, 0);
        RH_FIELD(v, _zombieLayer, Engine::FieldRange::LayerName());
    }

    /// Plays the blast where the shell is and throws every killable collider of the zombie layers
    /// inside the radius, triggers included (walking zombies are triggers).
    void Explode();

protected:
    void Awake() override;
    void AmmoDamage(Engine::Collider& other) override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Trail> _trailRenderer;
    float _explosionRadius = 5.0f;
    float _explosionForce = 20.0f;
    /// Names of the layers the blast reaches.
    std::vector<std::string> _zombieLayer{"Zombie"};

    uint32_t _zombieMask = 0;
    std::vector<Engine::Collider*> _overlaps;  // reused by every blast
};

}  // namespace _Game::Ammunition
