#pragma once
#include "engine/core/FieldVisitor.h"

namespace _Game {

/// How a zombie dies at a fence.
enum class FenceCategory : int { Spike = 0, Water = 1, Saw = 2, Speaker = 3 };
RH_ENUM_NAMES(FenceCategory, {"Spike", 0}, {"Water", 1}, {"Saw", 2}, {"Speaker", 3})

}  // namespace _Game
