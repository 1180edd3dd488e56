/*
 * Fits the reference canvas to a screen by its tighter axis.
 */
#include "engine/ui/ReferenceCanvas.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Engine {

ReferenceCanvas::ReferenceCanvas(glm::vec2 screenSize) {
    // At least one pixel per axis, so the scale we divide by is never zero.
    screenSize = glm::max(screenSize, glm::vec2(1.0f));
    _scale = std::min(screenSize.x / kReferenceSize.x, screenSize.y / kReferenceSize.y);
    _size = screenSize / _scale;
}

}  // namespace Engine
