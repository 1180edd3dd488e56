/*
 * Draws all values from one Mersenne Twister shared by the whole process, so the same seed and
 * calls repeat the same results.
 */
#include "engine/core/Random.h"

namespace Engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(1);
    return generator;
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // The distribution includes its upper bound: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(low, high - 1)(Generator());
}

float Random::Range(float low, float high) {
    if (high <= low) return low;
    return std::uniform_real_distribution<float>(low, high)(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace Engine
