#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

/// Project-wide physics settings, filled by the app from assets/project.json before the world is
/// made. Layer indices are those of Engine::Layers (0 to 31).
struct PhysicsSettings {
    static constexpr int kLayerCount = 32;

    /// Length of one physics step, in scaled seconds.
    float fixedTimeStep = 0.02f;
    /// World-space acceleration of bodies that use gravity.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// At most this many steps run in one frame; time beyond them is dropped, so one slow frame
    /// does not make the next one slower still.
    int maxStepsPerFrame = 8;

    /// Whether colliders on layers `a` and `b` meet (contacts and collisions); symmetric.
    void SetLayersTouch(int a, int b, bool touch) {
        if (!IsLayer(a) || !IsLayer(b)) return;
        SetBit(a, b, touch);
        SetBit(b, a, touch);
    }
    /// True when layers `a` and `b` meet; a layer outside 0 to 31 meets nothing.
    bool LayersTouch(int a, int b) const {
        return IsLayer(a) && IsLayer(b) && ((_touches[a] >> b) & 1u) != 0;
    }

    /// The layers that layer `a` meets, one bit each; none for a layer outside 0 to 31.
    uint32_t TouchingMask(int a) const { return IsLayer(a) ? _touches[static_cast<std::size_t>(a)] : 0u; }

private:
    static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    void SetBit(int row, int column, bool on) {
        const uint32_t bit = 1u << column;
        _touches[row] = on ? (_touches[row] | bit) : (_touches[row] & ~bit);
    }
    static constexpr std::array<uint32_t, kLayerCount> AllTouching() {
        std::array<uint32_t, kLayerCount> rows{};
        rows.fill(0xffffffffu);
        return rows;
    }

    std::array<uint32_t, kLayerCount> _touches = AllTouching();  // row a, bit b: a meets b
};

}  // namespace Engine
