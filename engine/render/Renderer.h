#pragma once
#include <glm/vec2.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/FrameStats.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderError.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RgbaImage.h"

namespace Engine {

/// How the renderer draws.
struct RendererSettings {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Pixels to the em the glyphs are rasterised at; larger text is scaled up from it.
    int fontPixelSize = 64;
    /// Multisampling; lowered to what the driver offers, below 2 for none.
    int msaaSamples = 4;
    /// Texels along each side of the shadow map.
    int shadowMapSize = 2048;
};

/// The one renderer, over OpenGL 3.3 core. It draws RenderFrames: meshes instanced by mesh (so
/// draw calls do not grow with object count), one directional light with a shadow map, a sky
/// gradient, distance fog, particles, trails, 3D and screen text, and screen rectangles.
///
/// Create it only when something is to be drawn: it needs a current GL context (a Window) for its
/// whole life, and headless runs never make one. Destroy it before the Window. One thread only.
class Renderer {
public:
    /// Throws RenderError when the context is older than GL 3.3 core or a GPU resource cannot be
    /// made, FontError when the font cannot be loaded. Later problems (GL errors during a frame,
    /// items naming missing meshes) are reported as one line on `diagnostics`, which must outlive it.
    explicit Renderer(const RendererSettings& settings = {}, std::ostream& diagnostics = std::cerr);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Uploads a mesh (without normals, smooth ones are made) and returns its id.
    /// Throws std::invalid_argument when the mesh is malformed.
    MeshId CreateMesh(const MeshData& mesh);
    /// Replaces the triangles of a mesh made by CreateMesh(). Throws std::invalid_argument.
    void UpdateMesh(MeshId id, const MeshData& mesh);
    /// Frees a mesh made by CreateMesh(); items naming it are skipped from then on.
    void DestroyMesh(MeshId id);
    /// Whether `id` names a mesh that exists (every primitive does).
    bool HasMesh(MeshId id) const;

    /// Draws `frame` at `size` pixels into the current context's window framebuffer. An opaque,
    /// square-cornered screen rectangle over the whole screen hides the world and the screen
    /// elements before it, which are then not drawn. A zero size (a minimised window) draws nothing.
    void Render(const RenderFrame& frame, glm::ivec2 size);
    /// What the last Render() sent to the GPU.
    const FrameStats& GetFrameStats() const;
    /// The last frame's pixels (rows bottom to top, see RgbaImage).
    void ReadPixels(RgbaImage& image) const;
    /// Writes the last frame as a PNG. Throws PngError.
    void SaveScreenshot(const std::string& path) const;
    /// Blocks until the GPU has finished every command sent (for timing).
    void Finish() const;

    /// Samples per pixel actually used (0 without multisampling).
    int GetMsaaSamples() const;
    /// The GL driver's name for the device, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string GetDeviceName() const;
    /// The font text is drawn with, for measuring.
    const Font& GetFont() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Engine
