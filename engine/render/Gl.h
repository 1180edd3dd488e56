#pragma once
// The GL the renderer draws with: desktop OpenGL 3.3 core through libepoxy, or OpenGL ES 3.0
// (WebGL 2 in a browser), which the renderer restricts itself to the common part of.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Gl {

/// Put before every shader source: the GLSL version of the target and, for GLSL ES, the
/// precisions it leaves undefined. The shaders themselves are written in the common part.
extern const char* const kShaderPreamble;

/// Frames drawn between two reads of the GL error flags, which hold an error until they are read:
/// every frame natively; in a browser, where a read waits for the GPU to finish every command
/// given so far (and the next frame's work with it), once a second at 60 frames a second.
extern const int kFramesPerErrorCheck;

/// Whether a multisampled framebuffer may be resolved straight into the window's: desktop GL lets
/// a resolve change the pixel format; OpenGL ES (WebGL 2) asks for identical formats, and the
/// canvas's need not be the renderer's.
extern const bool kResolvesIntoWindow;

/// Throws RenderError when the current context cannot run the renderer's shaders.
void CheckContext();

}  // namespace Engine::Gl
