#pragma once
#include "engine/core/Math.h"

namespace _Game::Player {

/// Where the interface lies over the field.
struct InterfaceControls {
    /// Whether a screen point (pixels, origin bottom-left) lies on an interface control that is
    /// showing: an active button, interactable or dimmed, of any loaded scene.
    static bool Cover(Engine::Vector2 screenPoint, Engine::Vector2 screenSize);
};

}  // namespace _Game::Player
