#pragma once
#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace _Game::Train {

/// The four train sizes. The enumerator's name is also the store key of that train's length.
enum class TrainCategory : int32_t { Small = 0, Medium = 1, Large = 2, SuperLarge = 3 };
RH_ENUM_NAMES(TrainCategory, {"Small", 0}, {"Medium", 1}, {"Large", 2}, {"SuperLarge", 3})

}  // namespace _Game::Train
