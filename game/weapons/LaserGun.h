#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace _Game::Gun {

/// A continuous beam: every frame one ray from the shooting point along its forward, on the
/// zombie layers (triggers included), kills the nearest killable thing it meets with the tower
/// weapon income of that moment. It tests no tag and keeps no memory: a dying body has left the
/// zombie layer, so the beam goes through it to the next zombie.
class LaserGun final : public Engine::Component {
    RH_COMPONENT(LaserGun)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _shootingPoint);
        RH_FIELD(v, _maxDistance, 0);
        RH_FIELD(v, _hitColor);
        RH_FIELD(v, _zombieLayer, Engine::FieldRange::LayerName());
        RH_FIELD(v, _beam);
    }

    /// Kills made by every laser since the process started.
    static long long Kills() { return _Kills; }

protected:
    void Awake() override;
    void Update() override;

private:
    /// Stretches the beam along its local z from the shooting point to `length`.
    void DrawBeam(float length);
    uint32_t BeamVersion() const;

    Engine::Ref<Engine::Transform> _shootingPoint;
    float _maxDistance = 20.0f;
    Engine::Color _hitColor{1, 1, 1, 1};
    /// Names of the layers the beam can hit.
    std::vector<std::string> _zombieLayer{"Zombie"};
    /// The visible beam: a unit-long piece along local z, scaled to the hit distance each frame.
    Engine::Ref<Engine::Transform> _beam;

    uint32_t _zombieMask = 0;
    /// What a ray that killed nothing depended on: the shooting point's world version, the
    /// beam's version once stretched, and the physics world's change count.
    struct Quiet {
        uint32_t point;
        uint32_t beam;
        uint64_t world;
        friend bool operator==(const Quiet&, const Quiet&) = default;
    };
    std::optional<Quiet> _lastQuiet;
    static inline long long _Kills = 0;
};

}  // namespace _Game::Gun
