#pragma once
#include "engine/core/FieldVisitor.h"

namespace _Game::Managers {

/// Build indices of the game's scenes (0 is the platform's consent screen).
enum class SceneIndex : int { LOADING = 1, SPLASH = 2, UI = 3, GAME = 4 };
RH_ENUM_NAMES(SceneIndex, {"LOADING", 1}, {"SPLASH", 2}, {"UI", 3}, {"GAME", 4})

}  // namespace _Game::Managers
