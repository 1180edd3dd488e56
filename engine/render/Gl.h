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

/// Throws RenderError when the current context cannot run the renderer's shaders.
void CheckContext();

}  // namespace Engine::Gl
