#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"

namespace Engine {

/// What a distance query does with a distance before the start or past the end of a path.
enum class EndOfPathInstruction {
    Loop = 0,     ///< wrap around: the fraction of the length is taken modulo 1
    Reverse = 1,  ///< ping-pong between the start and the end
    Stop = 2,     ///< clamp to the start or the end
};
RH_ENUM_NAMES(EndOfPathInstruction, {"Loop", 0}, {"Reverse", 1}, {"Stop", 2})

namespace Detail {
/// `distance` modulo `period`, in 0…period. Double precision keeps it exact to the float's own
/// precision however far the distance runs, at a fraction of the cost of fmod.
inline double WrapDistance(float distance, float period) {
    const double d = distance;
    return d - period * std::floor(d / period);
}
}  // namespace Detail

/// Maps any distance onto 0…length under `instruction`; a path of no length, or a distance that
/// is not finite, answers 0 (the start). Inline: it runs in every distance query of every frame.
inline float ResolvePathDistance(float distance, float length, EndOfPathInstruction instruction) {
    // Works on distances rather than on fractions t = d / length; they are the same scaled, and
    // the result is length × (the fraction the instruction resolves to).
    if (!(length > 0) || !std::isfinite(distance)) return 0;
    switch (instruction) {
        case EndOfPathInstruction::Loop: {
            const float d = static_cast<float>(Detail::WrapDistance(distance, length));
            // A hair below zero wraps to a hair below the length, which may round to the length.
            return d >= length ? 0 : d;
        }
        case EndOfPathInstruction::Reverse:
            return static_cast<float>(length - std::abs(Detail::WrapDistance(distance, 2 * length) - length));
        case EndOfPathInstruction::Stop:
            return std::clamp(distance, 0.0f, length);
    }
    return 0;
}

}  // namespace Engine
