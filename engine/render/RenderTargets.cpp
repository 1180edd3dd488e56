#include "engine/render/RenderTargets.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <string>

#include "engine/render/RenderError.h"

namespace Engine {
namespace {

GLuint MakeRenderbuffer(int samples, GLenum format, glm::ivec2 size) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    return id;
}

bool IsComplete(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

RenderTargets::RenderTargets(int requestedSamples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _samples = std::min(requestedSamples, int(maxSamples));
    if (_samples < 2) _samples = 0;
}

RenderTargets::~RenderTargets() { Release(); }

void RenderTargets::Release() {
    glDeleteFramebuffers(1, &_sceneFramebuffer);
    glDeleteRenderbuffers(1, &_sceneColor);
    glDeleteRenderbuffers(1, &_sceneDepth);
    glDeleteFramebuffers(1, &_resolvedFramebuffer);
    glDeleteRenderbuffers(1, &_resolvedColor);
    _sceneFramebuffer = _sceneColor = _sceneDepth = _resolvedFramebuffer = _resolvedColor = 0;
    _size = {0, 0};
}

void RenderTargets::Resize(glm::ivec2 size) {
    if (size == _size) return;
    const bool depth = _sceneDepth != 0;
    Release();
    Make(size, depth);
}

void RenderTargets::Make(glm::ivec2 size, bool depth) {
    _resolvedColor = MakeRenderbuffer(0, GL_RGBA8, size);
    glGenFramebuffers(1, &_resolvedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolvedFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolvedColor);
    // Without multisampling the scene is drawn straight into the resolved colour.
    _sceneColor = _samples > 1 ? MakeRenderbuffer(_samples, GL_RGBA8, size) : 0;
    _sceneDepth = depth ? MakeRenderbuffer(_samples, GL_DEPTH_COMPONENT24, size) : 0;
    if (_samples > 1) {
        glGenFramebuffers(1, &_sceneFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
    }
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    const bool complete = IsComplete(_resolvedFramebuffer) && (_samples < 2 || IsComplete(_sceneFramebuffer));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete && _samples > 1) {
        // Some drivers list sample counts they cannot pair with these formats: draw without.
        Release();
        _samples = 0;
        Make(size, depth);
        return;
    }
    if (!complete) {
        Release();
        throw RenderError("the driver cannot make a " + std::to_string(size.x) + "x" +
                          std::to_string(size.y) + " framebuffer with " + std::to_string(_samples) +
                          " samples");
    }
    _size = size;
}

void RenderTargets::BindScene(bool depth) {
    // The depth buffer comes with the first frame that needs one (a notice over the whole screen
    // does not): everything is made again then, before anything is drawn.
    if (depth && !_sceneDepth) {
        const glm::ivec2 size = _size;
        Release();
        Make(size, true);
    }
    _resolved = false;
    glBindFramebuffer(GL_FRAMEBUFFER, _samples > 1 ? _sceneFramebuffer : _resolvedFramebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void RenderTargets::Resolve() {
    if (_samples < 2 || _resolved) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolvedFramebuffer);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _resolved = true;
}

void RenderTargets::Present() {
    // Where the platform lets it, the samples are resolved on their way into the window, which
    // spares a pass over every pixel (and, on a software driver, building that pass's shaders).
    const bool straight = _samples > 1 && Gl::kResolvesIntoWindow;
    if (!straight) Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, straight ? _sceneFramebuffer : _resolvedFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTargets::ReadPixels(RgbaImage& image) {
    image.width = _size.x;
    image.height = _size.y;
    image.rgba.resize(std::size_t(_size.x) * _size.y * 4);
    if (image.rgba.empty()) return;
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL's rows run bottom to top, as RgbaImage's do.
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Engine
