/*
 * Turns frame data into a flat list of coloured quads on the CPU, all sampling one atlas, so solid
 * shapes, discs and glyphs can share a draw. World sprites are spread along the camera's axes,
 * while screen elements stay in the plane z = 0. Both paths end in AddQuad, and vertex order is
 * drawing order. FindScreenCover separately looks for a rectangle that makes earlier screen
 * elements pointless to draw. Quads accumulate until Clear is called.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>

namespace Engine {
namespace {

glm::u8vec4 ToBytes(const glm::vec4& color) {
    return glm::u8vec4(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Unit direction from a to b, zero when they coincide.
glm::vec3 Direction(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    return length > 1e-12f ? d / length : glm::vec3(0.0f);
}

// The corner radius a rectangle from `min` to `max` is drawn with: no more than half a side.
float DrawnRadius(glm::vec2 min, glm::vec2 max, float radius) {
    // A bar 6 pixels wide with a radius of 10 is drawn with 3, so opposite corners meet but do not
    // cross.
    return std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
}

// Where a screen rectangle's filled part ends.
glm::vec2 FilledMax(const ScreenElement& rect) {
    // Only the width shrinks: a bar at x = 10, 200 wide and filled to 0.25, ends at x = 60.
    return rect.position + rect.size * glm::vec2(rect.fillAmount, 1.0f);
}

}  // namespace

std::optional<ScreenCover> FindScreenCover(std::span<const ScreenElement> elements, glm::vec2 size) {
    // Searching from the back finds the last cover first, the one that hides the most.
    for (std::size_t i = elements.size(); i-- > 0;) {
        const ScreenElement& e = elements[i];
        if (e.kind != ScreenElement::Kind::Rect || e.fillAmount <= 0.0f) continue;
        const glm::u8vec4 color = ToBytes(e.color);
        const glm::vec2 max = FilledMax(e);
        // Opacity is tested on the rounded byte, so an alpha of 0.999 counts as opaque. The radius
        // limit is the one below which AddRoundedRect draws plain square corners.
        if (color.a == 255 && DrawnRadius(e.position, max, e.cornerRadius) < 0.5f && e.position.x <= 0.0f &&
            e.position.y <= 0.0f && max.x >= size.x && max.y >= size.y)
            return ScreenCover{i, color};
    }
    return std::nullopt;
}

void SpriteBatch::AddQuad(const glm::vec3& bottomLeft, const glm::vec3& bottomRight,
                          const glm::vec3& topRight, const glm::vec3& topLeft, glm::vec2 uvTopLeft,
                          glm::vec2 uvBottomRight, glm::u8vec4 color) {
    // Texture v grows downwards, so the bottom corners take the larger v. This corner order is
    // what the index pattern in SpritePass::ReserveQuads relies on.
    _vertices.push_back({bottomLeft, {uvTopLeft.x, uvBottomRight.y}, color});
    _vertices.push_back({bottomRight, uvBottomRight, color});
    _vertices.push_back({topRight, {uvBottomRight.x, uvTopLeft.y}, color});
    _vertices.push_back({topLeft, uvTopLeft, color});
}

void SpriteBatch::AddRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const SpriteShapes& shapes,
                                 glm::u8vec4 color) {
    const auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight) {
        AddQuad({a, 0}, {b.x, a.y, 0}, {b, 0}, {a.x, b.y, 0}, uvTopLeft, uvBottomRight, color);
    };
    radius = DrawnRadius(min, max, radius);
    if (radius < 0.5f) {
        quad(min, max, shapes.solidUv, shapes.solidUv);
        return;
    }
    // Three bands, the middle one full width; the outer two get a quarter disc at each end.
    const glm::vec2 inner0 = min + radius, inner1 = max - radius;
    // The pieces touch without overlapping, so a translucent colour is not blended twice. A 100 x
    // 40 rectangle with radius 10 becomes a 100 x 20 band, two 80 x 10 bands and four 10 x 10
    // corners.
    quad({min.x, inner0.y}, {max.x, inner1.y}, shapes.solidUv, shapes.solidUv);
    quad({inner0.x, min.y}, {inner1.x, inner0.y}, shapes.solidUv, shapes.solidUv);
    quad({inner0.x, inner1.y}, {inner1.x, max.y}, shapes.solidUv, shapes.solidUv);
    const glm::vec2 uv0 = shapes.round.uvTopLeft, uv1 = shapes.round.uvBottomRight, mid = (uv0 + uv1) * 0.5f;
    // Texture v grows downwards: the disc's top half is v in [uv0.y, mid.y].
    quad({min.x, min.y}, {inner0.x, inner0.y}, {uv0.x, mid.y}, {mid.x, uv1.y});      // bottom-left
    quad({inner1.x, min.y}, {max.x, inner0.y}, {mid.x, mid.y}, {uv1.x, uv1.y});      // bottom-right
    quad({min.x, inner1.y}, {inner0.x, max.y}, {uv0.x, uv0.y}, {mid.x, mid.y});      // top-left
    quad({inner1.x, inner1.y}, {max.x, max.y}, {mid.x, uv0.y}, {uv1.x, mid.y});      // top-right
}

void SpriteBatch::AddGlyphs(const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up,
                            glm::u8vec4 color) {
    for (const GlyphQuad& glyph : _glyphs) {
        // Glyph corners are offsets from the origin in text space, so scaling the two axes by them
        // places the text on any plane.
        const glm::vec3 left = origin + right * glyph.min.x, rightEdge = origin + right * glyph.max.x;
        const glm::vec3 bottom = up * glyph.min.y, top = up * glyph.max.y;
        AddQuad(left + bottom, rightEdge + bottom, rightEdge + top, left + top, glyph.uvTopLeft,
                glyph.uvBottomRight, color);
    }
}

void SpriteBatch::AddWorldSprites(const RenderFrame& frame, const CameraProjection& camera, const Font& font,
                                  const SpriteShapes& shapes) {
    const glm::vec3 cameraPosition = camera.GetView().position;
    const glm::vec3 right = camera.Right(), up = camera.Up();

    for (const TrailSpan& trail : frame.GetTrails()) {
        const std::span<const glm::vec3> points = frame.GetPoints(trail);
        const glm::u8vec4 color = ToBytes(trail.color);
        // Each point's half-width offset, across both the trail and the line of sight.
        const auto across = [&](std::size_t i) {
            // Adds the unit directions into and out of the point, so a bend gets the averaged
            // direction. At either end the missing neighbour is the point itself and adds zero.
            const glm::vec3 tangent = Direction(points[i > 0 ? i - 1 : 0], points[i]) +
                                      Direction(points[i], points[std::min(i + 1, points.size() - 1)]);
            const glm::vec3 side = glm::cross(tangent, points[i] - cameraPosition);
            const float length = glm::length(side);
            // The cross product vanishes when the trail runs straight at the camera, or when
            // neighbouring points coincide. The camera's right axis then keeps the ribbon's width.
            return (length > 1e-12f ? side / length : right) * (trail.width * 0.5f);
        };
        // Reads the first point, so a trail must have at least one. A single point gives no quad,
        // and n points give n - 1.
        glm::vec3 previous = across(0);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 next = across(i + 1);
            AddQuad(points[i] - previous, points[i] + previous, points[i + 1] + next, points[i + 1] - next,
                    shapes.solidUv, shapes.solidUv, color);
            // Reusing the offset makes consecutive quads share an edge, which leaves no gap at a
            // bend.
            previous = next;
        }
    }

    for (const Particle& particle : frame.GetParticles()) {
        // The size is the full side of the square, so each half axis gets half of it.
        const glm::vec3 r = right * (particle.size * 0.5f), u = up * (particle.size * 0.5f);
        const glm::vec3& p = particle.position;
        AddQuad(p - r - u, p + r - u, p + r + u, p - r + u, shapes.disc.uvTopLeft, shapes.disc.uvBottomRight,
                ToBytes(particle.color));
    }

    for (const Label& label : frame.GetLabels()) {
        // AddGlyphs emits everything in the scratch list, so it must not still hold the previous
        // label.
        _glyphs.clear();
        font.Layout(frame.GetText(label.text), label.height, {0.5f, 0.5f}, _glyphs);
        AddGlyphs(label.position, right, up, ToBytes(label.color));
    }
}

void SpriteBatch::AddScreenElements(const RenderFrame& frame, const Font& font, const SpriteShapes& shapes,
                                    std::size_t first) {
    // The start index may equal the number of elements, which adds nothing, but must not exceed
    // it.
    for (const ScreenElement& element : frame.GetScreenElements().subspan(first)) {
        const glm::u8vec4 color = ToBytes(element.color);
        if (element.kind == ScreenElement::Kind::Rect) {
            // An empty bar is skipped, the same test FindScreenCover uses to pass over it.
            if (element.fillAmount <= 0.0f) continue;
            AddRoundedRect(element.position, FilledMax(element), element.cornerRadius, shapes, color);
        } else {
            _glyphs.clear();
            font.Layout(frame.GetText(element.text), element.pixelSize, element.pivot, _glyphs);
            AddGlyphs(glm::vec3(element.position, 0.0f), {1, 0, 0}, {0, 1, 0}, color);
        }
    }
}

}  // namespace Engine
