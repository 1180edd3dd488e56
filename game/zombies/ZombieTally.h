#pragma once
#include <array>
#include <cstddef>

#include "game/zombies/KillSource.h"

namespace _Game::Enemy {

/// What the zombies of this run have done, for the game's figures: counted where it happens
/// (a spawn, a wave, a paid death), never recomputed from saved values.
struct ZombieTally {
    static constexpr std::size_t kSourceCount = static_cast<std::size_t>(KillSource::Fence) + 1;

    static inline int spawned = 0;
    static inline int waves = 0;
    static inline int killed = 0;
    static inline float rewards = 0;
    static inline std::array<int, kSourceCount> killedBy{};
    static inline std::array<float, kSourceCount> rewardsBy{};

    static void CountKill(KillSource source, float reward) {
        ++killed;
        rewards += reward;
        const auto slot = static_cast<std::size_t>(source);
        ++killedBy[slot];
        rewardsBy[slot] += reward;
    }
    static void Reset() {
        spawned = waves = killed = 0;
        rewards = 0;
        killedBy = {};
        rewardsBy = {};
    }
};

}  // namespace _Game::Enemy
