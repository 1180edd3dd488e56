#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// A burst of round particles thrown from the object's position in random directions, simulated
/// in world space in scaled time (a time scale of 0 freezes them).
///
/// Playing emits `_burstCount` particles at once (and again at the start of every cycle of
/// `_duration` when `_loop` is set); each moves at `_startSpeed`, pulled down by gravity times
/// `_gravityModifier`, and dies after `_startLifetime` seconds. A system that does not loop stops
/// playing once its duration has passed and its last particle has died. With `_playOnAwake` the
/// system plays each time its object is activated; deactivating it stops it and removes its
/// particles. At most `_maxParticles` live at once (the buffer is sized on wake; further
/// emissions are dropped).
class ParticleSystem final : public Component {
    RH_COMPONENT(ParticleSystem)
public:
    /// One live particle, as the renderer draws it.
    struct Particle {
        Vector3 position{0, 0, 0};
        Vector3 velocity{0, 0, 0};
        Color color;
        float size = 0;
        float age = 0;
        float lifetime = 0;
    };

    /// Gravity before `_gravityModifier`, world units per second squared.
    static constexpr Vector3 kGravity{0, -9.81f, 0};

    ~ParticleSystem() override;
    void VisitFields(FieldVisitor& visitor) override;

    /// Starts playing from time 0 with a burst; does nothing while already playing.
    void Play();
    /// Stops emitting; particles alive live out their lifetime.
    void Stop();
    /// Removes every live particle.
    void Clear();
    bool IsPlaying() const { return _playing; }
    /// Playing and within the current cycle's duration.
    bool IsEmitting() const { return _playing && _time < _duration; }
    /// Seconds of one cycle.
    float GetDuration() const { return _duration; }

    const Color& GetStartColor() const { return _startColor; }
    /// The colour of particles emitted from now on.
    void SetStartColor(const Color& color) { _startColor = color; }
    float GetStartSize() const { return _startSize; }
    /// The size (diameter, world units) of particles emitted from now on.
    void SetStartSize(float size) { _startSize = size; }

    /// The live particles, in no particular order.
    std::span<const Particle> GetParticles() const { return _particles; }
    /// Every particle system that is active and enabled.
    static std::span<ParticleSystem* const> GetActive();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);

    float _duration = 1;
    bool _playOnAwake = true;
    Color _startColor;
    float _startSize = 0.3f;
    float _startSpeed = 3;
    float _startLifetime = 0.6f;
    int _burstCount = 12;
    float _gravityModifier = 0;
    bool _loop = false;
    int _maxParticles = 100;

    std::vector<Particle> _particles;  // capacity _maxParticles, reserved once
    float _time = 0;                   // seconds into the current cycle
    bool _playing = false;
};

}  // namespace Engine
