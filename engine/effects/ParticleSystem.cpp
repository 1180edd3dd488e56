/*
 * Simulates bursts of particles on the CPU and keeps one list of running systems for whoever draws
 * them. Play resets the clock and emits a burst; each Update then ages, removes and moves the
 * particles and, while playing, advances the clock that sets off further bursts. Stop halts only
 * that clock, so particles already alive keep moving.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/effects/ActiveList.h"

namespace Engine {

RH_REGISTER_COMPONENT(ParticleSystem);

namespace {

ActiveList<ParticleSystem>& Running() {
    static ActiveList<ParticleSystem> list;
    return list;
}

/// A direction drawn uniformly over the unit sphere.
Vector3 RandomDirection() {
    // Uniform height plus uniform angle covers the sphere evenly, where two uniform angles would
    // crowd the poles. A z of 0.6 gives a radius of 0.8; the max keeps rounding from sending a
    // negative number to sqrt.
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

}  // namespace

ParticleSystem::~ParticleSystem() { Running().Remove(this); }

std::span<ParticleSystem* const> ParticleSystem::GetActive() { return Running().Items(); }

void ParticleSystem::VisitFields(FieldVisitor& visitor) {
    RH_FIELD(visitor, _duration, 0);
    RH_FIELD(visitor, _playOnAwake);
    RH_FIELD(visitor, _startColor);
    RH_FIELD(visitor, _startSize, 0);
    RH_FIELD(visitor, _startSpeed, 0);
    RH_FIELD(visitor, _startLifetime, 0);
    RH_FIELD(visitor, _burstCount, 0);
    RH_FIELD(visitor, _gravityModifier, FieldRange::Any());
    RH_FIELD(visitor, _loop);
    RH_FIELD(visitor, _maxParticles, 0);
}

void ParticleSystem::Awake() { _particles.reserve(static_cast<size_t>(_maxParticles)); }

void ParticleSystem::OnEnable() {
    Running().Add(this);
    if (_playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Running().Remove(this);
    // Without this, _playing would stay set and Play on the next enable would return at once.
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _time = 0;
    Emit(_burstCount);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    const size_t capacity = static_cast<size_t>(_maxParticles);
    if (_particles.capacity() < capacity) _particles.reserve(capacity);  // played before waking
    const Vector3 origin = GetTransform().GetPosition();
    // With 95 alive and room for 100, a burst of 12 adds 5.
    for (int i = 0; i < count && _particles.size() < capacity; ++i) {
        Particle& particle = _particles.emplace_back();
        particle.position = origin;
        particle.velocity = RandomDirection() * _startSpeed;
        particle.color = _startColor;
        particle.size = _startSize;
        particle.lifetime = _startLifetime;
    }
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;

    const Vector3 pull = kGravity * _gravityModifier * dt;
    for (size_t i = 0; i < _particles.size();) {
        Particle& particle = _particles[i];
        particle.age += dt;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap, so i stays put and that particle is examined next.
            particle = _particles.back();
            _particles.pop_back();
            continue;
        }
        particle.velocity += pull;
        particle.position += particle.velocity * dt;
        ++i;
    }

    if (!_playing) return;
    _time += dt;
    if (_loop) {
        if (_duration <= 0) return;  // a cycle of no length emits only the first burst
        // A long frame catches up: duration 1 and _time 3.2 give three bursts and leave 0.2. New
        // particles first move in the next Update.
        while (_time >= _duration) {
            _time -= _duration;
            Emit(_burstCount);
        }
    } else if (_time >= _duration && _particles.empty()) {
        _playing = false;
    }
}

}  // namespace Engine
