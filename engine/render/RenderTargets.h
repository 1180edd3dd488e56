#pragma once
#include <glm/vec2.hpp>

#include "engine/render/RgbaImage.h"

namespace Engine {

/// Where a frame is drawn: a multisampled colour and depth framebuffer when the driver offers
/// multisampling, resolved into a plain colour framebuffer that screenshots read. The window gets
/// the frame resolved straight from the samples where the platform allows it (through the plain
/// framebuffer elsewhere), and the plain one is then resolved only when the frame is read.
/// Window and offscreen runs take this same path. Needs a current GL context.
class RenderTargets {
public:
    /// `requestedSamples` is lowered to what the driver offers; below 2 means no multisampling.
    explicit RenderTargets(int requestedSamples);
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;
    ~RenderTargets();

    /// Makes the framebuffers `size` pixels (nothing when they already are). Throws RenderError
    /// when the driver cannot make them.
    void Resize(glm::ivec2 size);
    /// Binds the framebuffer the scene is drawn into, with a viewport over all of it, and with a
    /// depth buffer when `depth` (made the first time one is asked for). Throws RenderError.
    void BindScene(bool depth);
    /// Puts the drawn frame into the window's framebuffer.
    void Present();
    /// The drawn frame's pixels.
    void ReadPixels(RgbaImage& image);

    int GetSamples() const { return _samples; }
    glm::ivec2 GetSize() const { return _size; }

private:
    // Makes the framebuffers at `size`, the scene's with a depth buffer when `depth`; without
    // multisampling when the driver cannot pair its sample count with these formats.
    void Make(glm::ivec2 size, bool depth);
    // Resolves the frame into the plain colour framebuffer, once a frame at most.
    void Resolve();
    void Release();

    int _samples = 0;
    glm::ivec2 _size{0};
    unsigned _sceneFramebuffer = 0, _sceneColor = 0, _sceneDepth = 0;
    unsigned _resolvedFramebuffer = 0, _resolvedColor = 0;
    // Whether the plain framebuffer holds the frame drawn since BindScene().
    bool _resolved = false;
};

}  // namespace Engine
