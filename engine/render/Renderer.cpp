#include "engine/render/Renderer.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/CameraProjection.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshPass.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/SkyPass.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/SpritePass.h"

namespace Engine {
namespace {

// The shapes that are not glyphs go into the atlas first.
SpriteShapes AddShapes(GlyphAtlas& atlas) {
    SpriteShapes shapes;
    const std::uint8_t solid[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255};
    const GlyphAtlas::Region block = atlas.Add({4, 4}, solid, 4);
    shapes.solidUv = (block.uvTopLeft + block.uvBottomRight) * 0.5f;

    // A disc, solid to 60% of its radius and fading to its rim.
    constexpr int Size = 64;
    std::uint8_t disc[Size * Size];
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float distance = std::hypot(x + 0.5f - Size * 0.5f, y + 0.5f - Size * 0.5f) / (Size * 0.5f);
            const float t = std::clamp((1.0f - distance) / 0.4f, 0.0f, 1.0f);
            disc[y * Size + x] = std::uint8_t(std::lround(t * t * (3.0f - 2.0f * t) * 255.0f));
        }
    }
    shapes.disc = atlas.Add({Size, Size}, disc, Size);

    // A solid disc whose rim fades over one texel, so rounded corners stay crisp when scaled.
    constexpr int RoundSize = 128;
    std::vector<std::uint8_t> round(RoundSize * RoundSize);
    for (int y = 0; y < RoundSize; ++y) {
        for (int x = 0; x < RoundSize; ++x) {
            const float distance = std::hypot(x + 0.5f - RoundSize * 0.5f, y + 0.5f - RoundSize * 0.5f);
            const float t = std::clamp(RoundSize * 0.5f - distance + 0.5f, 0.0f, 1.0f);
            round[y * RoundSize + x] = std::uint8_t(std::lround(t * 255.0f));
        }
    }
    shapes.round = atlas.Add({RoundSize, RoundSize}, round.data(), RoundSize);
    return shapes;
}

}  // namespace

struct Renderer::State {
    State(const RendererSettings& settings, std::ostream& diagnostics)
        : diagnostics(diagnostics),
          shapes(AddShapes(atlas)),
          font(Font::Load(settings.fontPath, settings.fontPixelSize, atlas)),
          targets(settings.msaaSamples),
          meshPass(settings.shadowMapSize),
          spritePass(atlas) {}

    // Binds the scene's framebuffer and clears it to `color`, and its depth when `depth`.
    void BeginScene(const glm::vec3& color, bool depth) {
        targets.BindScene(depth);
        glClearColor(color.r, color.g, color.b, 1.0f);
        glClearDepthf(1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    }
    // Shadow map, opaque meshes, sky behind them, blended meshes, world sprites.
    void DrawWorld(const RenderFrame& frame, const CameraProjection& camera) {
        const Environment& environment = frame.environment;
        meshPass.Prepare(frame, camera, meshes);
        ReportSkippedItems();
        meshPass.DrawShadows(frame, camera, meshes, stats);
        // Made with the first frame that shows the world: a notice in front of it needs no sky.
        if (!skyPass) skyPass = std::make_unique<SkyPass>();

        BeginScene(environment.skyHorizon, true);
        meshPass.DrawOpaque(frame, camera, meshes, stats);
        skyPass->Draw(environment, camera, stats);
        meshPass.DrawBlended(frame, camera, meshes, stats);

        sprites.Clear();
        sprites.AddWorldSprites(frame, camera, *font, shapes);
        spritePass.Draw(sprites, camera.GetViewProjectionMatrix(), environment, frame.camera.position, true,
                        stats);
    }

    // Writes each distinct GL error since the last look once.
    void ReportGlErrors() {
        for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
            diagnostics << "renderer: OpenGL error 0x" << std::hex << error << std::dec
                        << " during a frame\n";
    }
    // Says once when items start naming missing meshes, not every frame they keep doing so.
    void ReportSkippedItems() {
        const InstanceBatches& batches = meshPass.GetBatches();
        const std::size_t skipped = batches.GetSkippedCount();
        if (skipped > 0 &&
            (skipped != reportedSkipped || batches.GetFirstSkippedMesh() != reportedSkippedMesh))
            diagnostics << "renderer: " << skipped
                        << " draw items skipped, their meshes do not exist (first: mesh "
                        << batches.GetFirstSkippedMesh().index << ")\n";
        reportedSkipped = skipped;
        reportedSkippedMesh = batches.GetFirstSkippedMesh();
    }

    std::ostream& diagnostics;
    GlyphAtlas atlas;
    SpriteShapes shapes;
    std::unique_ptr<Font> font;
    MeshLibrary meshes;
    RenderTargets targets;
    MeshPass meshPass;
    std::unique_ptr<SkyPass> skyPass;
    SpritePass spritePass;
    SpriteBatch sprites;
    FrameStats stats;
    std::size_t reportedSkipped = 0;
    MeshId reportedSkippedMesh;
    int framesSinceErrorCheck = 0;
};

Renderer::Renderer(const RendererSettings& settings, std::ostream& diagnostics) {
    Gl::CheckContext();
    _state = std::make_unique<State>(settings, diagnostics);
    _state->ReportGlErrors();
}

Renderer::~Renderer() = default;

MeshId Renderer::CreateMesh(const MeshData& mesh) { return _state->meshes.Create(mesh); }
void Renderer::UpdateMesh(MeshId id, const MeshData& mesh) { _state->meshes.Update(id, mesh); }
void Renderer::DestroyMesh(MeshId id) { _state->meshes.Destroy(id); }
bool Renderer::HasMesh(MeshId id) const { return _state->meshes.Has(id); }

void Renderer::Render(const RenderFrame& frame, glm::ivec2 size) {
    State& s = *_state;
    s.stats = {};
    if (size.x <= 0 || size.y <= 0) return;
    s.targets.Resize(size);
    const CameraProjection camera(frame.camera, size);
    const Environment& environment = frame.environment;

    // A screen rectangle over everything (a menu, a notice) hides the world and the screen
    // elements before it: the frame starts as its colour instead, and none of those is drawn.
    const std::optional<ScreenCover> cover = FindScreenCover(frame.GetScreenElements(), size);
    if (cover)
        s.BeginScene(glm::vec3(cover->color) / 255.0f, false);
    else
        s.DrawWorld(frame, camera);

    s.sprites.Clear();
    s.sprites.AddScreenElements(frame, *s.font, s.shapes, cover ? cover->index + 1 : 0);
    const glm::mat4 screen = glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -1.0f, 1.0f);
    s.spritePass.Draw(s.sprites, screen, environment, frame.camera.position, false, s.stats);

    s.targets.Present();
    if (++s.framesSinceErrorCheck >= Gl::kFramesPerErrorCheck) {
        s.framesSinceErrorCheck = 0;
        s.ReportGlErrors();
    }
}

const FrameStats& Renderer::GetFrameStats() const { return _state->stats; }

void Renderer::ReadPixels(RgbaImage& image) const { _state->targets.ReadPixels(image); }

void Renderer::SaveScreenshot(const std::string& path) const {
    RgbaImage image;
    ReadPixels(image);
    WritePng(path, image);
}

void Renderer::Finish() const { glFinish(); }

int Renderer::GetMsaaSamples() const { return _state->targets.GetSamples(); }

std::string Renderer::GetDeviceName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

const Font& Renderer::GetFont() const { return *_state->font; }

}  // namespace Engine
