#pragma once
#include <glm/vec2.hpp>

#include "engine/render/RgbaImage.h"

namespace Engine {

/// Where a frame is drawn: a multisampled colour and depth framebuffer when the driver offers
/// multisampling, resolved into a plain colour framebuffer that screenshots read and the window
/// shows. Window and offscreen runs take this same path. Needs a current GL context.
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
    /// Binds the framebuffer the scene is drawn into, with a viewport over all of it.
    void BindScene() const;
    /// Resolves the scene into the plain colour framebuffer.
    void Resolve() const;
    /// Copies the resolved frame to the window's framebuffer.
    void Present() const;
    /// The resolved frame's pixels.
    void ReadPixels(RgbaImage& image) const;

    int GetSamples() const { return _samples; }
    glm::ivec2 GetSize() const { return _size; }

private:
    void Release();

    int _samples = 0;
    glm::ivec2 _size{0};
    unsigned _sceneFramebuffer = 0, _sceneColor = 0, _sceneDepth = 0;
    unsigned _resolvedFramebuffer = 0, _resolvedColor = 0;
};

}  // namespace Engine
