#pragma once
#include <cstdint>
#include <random>

namespace Engine {

/// The engine's one random generator, seeded by the runtime.
class Random {
public:
    /// Uniform over [low, high); equal (or reversed) bounds give `low`.
    static int Range(int low, int high);
    /// Uniform over [low, high].
    static float Range(float low, float high);
    /// Uniform over [0, 1].
    static float Value();
    static void Seed(uint32_t seed);

private:
    static std::mt19937& Generator();
};

}  // namespace Engine
