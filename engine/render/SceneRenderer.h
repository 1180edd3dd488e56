#pragma once
#include <glm/vec2.hpp>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/render/FrameStats.h"

namespace Engine {

class Renderer;
struct RendererSettings;
class Runtime;
struct RgbaImage;

/// Draws what the loaded scenes show, from the main camera, with the one Renderer (which it owns).
///
/// Each frame it walks every loaded scene, skipping inactive objects and their subtrees, and draws:
/// - every active MeshRenderer: its primitive at the object's world transform, in the colour of
///   slot 0 (the property block's "_Color" over the material's), brightened by the material's
///   emission, unlit when the material is; a Ribbon draws the Path on the same object, flat and
///   `_ribbonWidth` wide, its mesh built once and rebuilt when the path is edited or moved;
/// - every playing ParticleSystem's particles as round billboards, every active Trail as a ribbon;
/// - world-space TextLabels as camera-facing text at the object, 1/100 world unit per point of
///   `_fontSize` times the object's vertical scale;
/// - interface Images and TextLabels in their objects' rectangles (RectLayout, UiLayout) on the
///   1080 x 1920 reference canvas grown to the screen (ReferenceCanvas), in hierarchy order:
///   rounded corners, outlines beneath, fill amounts; a Button's Images at its pressed or dimmed
///   tint; text aligned left, centred or right, wrapped only when the label asks;
/// - light, sky and fog from the first active SceneEnvironment, else its defaults with the sky
///   of the main camera's background colours.
/// Without a main camera only the sky and the interface are drawn. A steady frame allocates nothing.
class SceneRenderer {
public:
    /// Makes the renderer; needs a current OpenGL 3.3 core context (a Window) for its whole life.
    /// Problems found while drawing are written once each to `diagnostics`, which must outlive it.
    /// Throws RenderError or FontError.
    SceneRenderer(const RendererSettings& settings, std::ostream& diagnostics);
    explicit SceneRenderer(std::ostream& diagnostics);
    SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    /// Draws the loaded scenes of `runtime` at `size` pixels into the current context's window.
    void Render(const Runtime& runtime, glm::ivec2 size);
    /// What the last Render() sent to the GPU.
    const FrameStats& GetFrameStats() const;
    /// The last frame's pixels (rows bottom to top).
    void ReadPixels(RgbaImage& image) const;
    /// Writes the last frame as a PNG. Throws PngError.
    void SaveScreenshot(const std::string& path) const;
    /// The renderer it draws with.
    Renderer& GetRenderer();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Engine
