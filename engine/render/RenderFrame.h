#pragma once
// Everything one frame shows, as plain values. The scene layer fills a RenderFrame each frame
// (Clear() keeps the buffers, so a steady frame allocates nothing) and the Renderer draws it.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Primitives.h"

namespace Engine {

/// What a MeshId names: a mesh the renderer holds, a primitive or one made with
/// Renderer::CreateMesh().
struct Mesh;
using MeshId = Handle<Mesh>;

/// The id of a primitive's mesh, present in every Renderer: the primitives are the first meshes
/// a renderer makes, and they are never destroyed.
constexpr MeshId PrimitiveMesh(PrimitiveType type) { return {static_cast<std::uint32_t>(type) + 1, 1}; }

/// One mesh drawn once. Items with alpha below 1 are blended over the opaque scene, far to near,
/// and cast no shadow.
struct DrawItem {
    MeshId mesh;
    /// Mesh space to world space.
    glm::mat4 model{1.0f};
    /// RGBA, 0 to 1: the material's colour, or the property block's where the object has one.
    glm::vec4 color{1.0f};
    bool castsShadow = true;
    /// Shown in its own colour, untouched by light and shadow (fog still applies).
    bool unlit = false;
};

/// A camera-facing round sprite.
struct Particle {
    glm::vec3 position{0.0f};
    /// Diameter in world units.
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

/// The sun: one light from a direction, with a shadow map.
struct DirectionalLight {
    /// The way the light travels, in world space (need not be normalised).
    glm::vec3 direction{-0.35f, -1.0f, 0.45f};
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 0.65f;
    /// 0 for no shadows, 1 for shadows lit by ambient light only.
    float shadowStrength = 0.85f;
    /// Shadows are drawn out to this distance from the camera.
    float shadowDistance = 60.0f;
};

/// Light, sky and fog of a frame.
struct Environment {
    /// Sky straight up, at the horizon, and below the horizon.
    glm::vec3 skyZenith{0.33f, 0.58f, 0.90f};
    glm::vec3 skyHorizon{0.80f, 0.88f, 0.96f};
    glm::vec3 skyGround{0.62f, 0.66f, 0.66f};
    /// Ambient light on faces turned up and on faces turned down.
    glm::vec3 ambientSky{0.40f, 0.43f, 0.50f};
    glm::vec3 ambientGround{0.26f, 0.25f, 0.24f};
    bool fog = true;
    glm::vec3 fogColor{0.80f, 0.88f, 0.96f};
    /// Fog grows linearly from nothing at `fogStart` to full at `fogEnd`, world units from the camera.
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
    DirectionalLight light;
};

/// A trail's points, stored in the frame.
struct TrailSpan {
    std::uint32_t firstPoint;
    std::uint32_t pointCount;
    float width;
    glm::vec4 color;
};

/// A piece of text stored in the frame.
struct TextSpan {
    std::uint32_t offset;
    std::uint32_t length;
};

/// Camera-facing text at a point in the world.
struct Label {
    TextSpan text;
    glm::vec3 position;
    /// Height of the font's em in world units.
    float height;
    glm::vec4 color;
};

/// A rectangle or a text on the screen, drawn over the world in the order given.
struct ScreenElement {
    enum class Kind : std::uint8_t { Rect, Text };
    Kind kind;
    glm::vec4 color;
    /// Rect: bottom-left corner in pixels. Text: where the pivot of the text's box goes.
    glm::vec2 position;
    /// Rect: width and height in pixels.
    glm::vec2 size;
    /// Rect: the part of the width shown, from the left edge, 0 to 1.
    float fillAmount;
    /// Rect: radius of the rounded corners in pixels (0: square).
    float cornerRadius;
    /// Text: the point of its box placed at `position`, (0, 0) bottom-left to (1, 1) top-right.
    glm::vec2 pivot;
    /// Text: height of the font's em in pixels.
    float pixelSize;
    TextSpan text;
};

/// The contents of one frame. Screen positions follow CameraProjection: pixels, origin bottom-left.
class RenderFrame {
public:
    CameraView camera;
    Environment environment;

    /// Empties every list, keeping their storage for the next frame.
    void Clear();

    /// Draws a mesh.
    void AddItem(const DrawItem& item) { _items.push_back(item); }
    /// Draws a camera-facing round sprite.
    void AddParticle(const Particle& particle) { _particles.push_back(particle); }
    /// Draws a camera-facing ribbon `width` wide through `points` (fewer than two draw nothing).
    void AddTrail(std::span<const glm::vec3> points, float width, const glm::vec4& color);
    /// Draws camera-facing text centred on `position`, its em `height` world units tall.
    void AddLabel(std::string_view utf8, const glm::vec3& position, float height, const glm::vec4& color);
    /// Draws a rectangle of `size` pixels from `min` (bottom-left), its left `fillAmount` of the
    /// width, with corners rounded to `cornerRadius` pixels (at most half the shorter side).
    void AddScreenRect(const glm::vec2& min, const glm::vec2& size, const glm::vec4& color,
                       float fillAmount = 1.0f, float cornerRadius = 0.0f);
    /// Draws text with the `pivot` of its box at `position` (pixels), its em `pixelSize` tall.
    void AddScreenText(std::string_view utf8, const glm::vec2& position, float pixelSize,
                       const glm::vec4& color, const glm::vec2& pivot = {0.5f, 0.5f});

    std::span<const DrawItem> GetItems() const { return _items; }
    std::span<const Particle> GetParticles() const { return _particles; }
    std::span<const TrailSpan> GetTrails() const { return _trails; }
    std::span<const Label> GetLabels() const { return _labels; }
    std::span<const ScreenElement> GetScreenElements() const { return _screenElements; }
    /// The points of one trail.
    std::span<const glm::vec3> GetPoints(const TrailSpan& trail) const;
    /// The characters of one text.
    std::string_view GetText(const TextSpan& text) const;

private:
    TextSpan StoreText(std::string_view utf8);

    std::vector<DrawItem> _items;
    std::vector<Particle> _particles;
    std::vector<TrailSpan> _trails;
    std::vector<glm::vec3> _trailPoints;
    std::vector<Label> _labels;
    std::vector<ScreenElement> _screenElements;
    std::string _text;
};

}  // namespace Engine
