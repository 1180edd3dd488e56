/*
 * Maps touch phases to their text names and back through one shared table, so the two directions
 * cannot disagree.
 */
#include "engine/input/Touch.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

// A phase added to the enum needs a row here and a larger array size.
constexpr std::array<std::pair<TouchPhase, std::string_view>, 5> kPhaseNames{{
    {TouchPhase::Began, "Began"},
    {TouchPhase::Moved, "Moved"},
    {TouchPhase::Stationary, "Stationary"},
    {TouchPhase::Ended, "Ended"},
    {TouchPhase::Canceled, "Canceled"},
}};

}  // namespace

std::string_view TouchPhaseName(TouchPhase phase) {
    for (const auto& [value, name] : kPhaseNames)
        if (value == phase) return name;
    // Reached only by a value without a row; ParseTouchPhase turns "Unknown" into nullopt, so it
    // does not round-trip.
    return "Unknown";
}

std::optional<TouchPhase> ParseTouchPhase(std::string_view name) {
    for (const auto& [value, phaseName] : kPhaseNames)
        if (phaseName == name) return value;
    return std::nullopt;
}

}  // namespace Engine
