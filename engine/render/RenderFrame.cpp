/*
 * Gathers a frame's draw requests into lists, pooling variable-length data: trail points in one
 * vector, text bytes in one string. Trails, labels and screen texts keep offsets and lengths into
 * those pools, which GetPoints() and GetText() turn back into views. Such a view holds only until
 * its pool grows or is cleared.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>

namespace Engine {

// Spans and pools are emptied together, since old offsets mean nothing in a refilled pool; camera
// and environment keep their values.
void RenderFrame::Clear() {
    _items.clear();
    _particles.clear();
    _trails.clear();
    _trailPoints.clear();
    _labels.clear();
    _screenElements.clear();
    _text.clear();
}

void RenderFrame::AddTrail(std::span<const glm::vec3> points, float width, const glm::vec4& color) {
    if (points.size() < 2) return;
    // Recorded before the points go in, as the pool's current size is the trail's first index:
    // after 5 stored points, 3 more give {5, 3}.
    _trails.push_back({std::uint32_t(_trailPoints.size()), std::uint32_t(points.size()), width, color});
    // A range insert into a full vector grows it to the exact size, so a trail gaining a point a
    // frame would reallocate every frame; doubling keeps growth to a few steps.
    const std::size_t needed = _trailPoints.size() + points.size();
    // With 8 of 8 used, one more point reserves 16; 20 more reserve 28.
    if (needed > _trailPoints.capacity()) _trailPoints.reserve(std::max(needed, _trailPoints.capacity() * 2));
    _trailPoints.insert(_trailPoints.end(), points.begin(), points.end());
}

void RenderFrame::AddLabel(std::string_view utf8, const glm::vec3& position, float height,
                           const glm::vec4& color) {
    _labels.push_back({StoreText(utf8), position, height, color});
}

void RenderFrame::AddScreenRect(const glm::vec2& min, const glm::vec2& size, const glm::vec4& color,
                                float fillAmount, float cornerRadius) {
    // Zeroes the fields a Rect does not use, including its text span.
    ScreenElement element{};
    element.kind = ScreenElement::Kind::Rect;
    element.color = color;
    element.position = min;
    element.size = size;
    element.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    element.cornerRadius = std::max(cornerRadius, 0.0f);
    _screenElements.push_back(element);
}

void RenderFrame::AddScreenText(std::string_view utf8, const glm::vec2& position, float pixelSize,
                                const glm::vec4& color, const glm::vec2& pivot) {
    ScreenElement element{};
    element.kind = ScreenElement::Kind::Text;
    element.color = color;
    element.position = position;
    element.pivot = pivot;
    element.pixelSize = pixelSize;
    element.text = StoreText(utf8);
    _screenElements.push_back(element);
}

std::span<const glm::vec3> RenderFrame::GetPoints(const TrailSpan& trail) const {
    return std::span<const glm::vec3>(_trailPoints).subspan(trail.firstPoint, trail.pointCount);
}

std::string_view RenderFrame::GetText(const TextSpan& text) const {
    return std::string_view(_text).substr(text.offset, text.length);
}

TextSpan RenderFrame::StoreText(std::string_view utf8) {
    // Length counts bytes, not characters.
    const TextSpan span{std::uint32_t(_text.size()), std::uint32_t(utf8.size())};
    _text.append(utf8);
    return span;
}

}  // namespace Engine
