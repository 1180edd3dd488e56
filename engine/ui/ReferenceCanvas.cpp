#include "engine/ui/ReferenceCanvas.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Engine {

ReferenceCanvas::ReferenceCanvas(glm::vec2 screenSize) {
    screenSize = glm::max(screenSize, glm::vec2(1.0f));
    _scale = std::min(screenSize.x / kSize.x, screenSize.y / kSize.y);
    _offset = (screenSize - kSize * _scale) * 0.5f;
}

ScreenRect ReferenceCanvas::ToScreen(const glm::vec4& rect) const {
    const float bottom = kSize.y - (rect.y + rect.w);  // canvas units up from the canvas's bottom
    return {_offset + glm::vec2(rect.x, bottom) * _scale, glm::vec2(rect.z, rect.w) * _scale};
}

glm::vec2 ReferenceCanvas::ToCanvas(glm::vec2 screenPoint) const {
    const glm::vec2 up = (screenPoint - _offset) / _scale;
    return {up.x, kSize.y - up.y};
}

}  // namespace Engine
