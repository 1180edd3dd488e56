/*
 * Defines the same constants and context check twice, once for browsers and once for desktop GL,
 * so that the target is chosen when compiling and callers need no platform branches.
 */
#include "engine/render/Gl.h"

#include <string>

#include "engine/render/RenderError.h"

namespace Engine::Gl {

#ifdef __EMSCRIPTEN__

const char* const kShaderPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

const int kFramesPerErrorCheck = 60;

const bool kResolvesIntoWindow = false;

void CheckContext() {
    // A browser that gives WebGL 1 only reports "OpenGL ES 2.0 (WebGL 1.0)".
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Searching backwards from position 0 can match only at the start, making this a prefix test.
    if (!version || std::string(version).rfind("OpenGL ES 3", 0) != 0)
        throw RenderError(std::string("the renderer needs WebGL 2; the browser offers ") +
                          (version ? version : "no WebGL"));
}

#else

// The line break is needed because the shader source follows directly and a #version directive
// must end its line.
const char* const kShaderPreamble = "#version 330 core\n";

const int kFramesPerErrorCheck = 1;

const bool kResolvesIntoWindow = true;

void CheckContext() {
    // epoxy reports 10 * major + minor, so 33 means 3.3. An OpenGL ES context is refused whatever
    // its version.
    if (epoxy_is_desktop_gl() == 0 || epoxy_gl_version() < 33)
        throw RenderError("the renderer needs OpenGL 3.3 core; the current context offers " +
                          std::string(epoxy_is_desktop_gl() ? "OpenGL " : "OpenGL ES ") +
                          std::to_string(epoxy_gl_version() / 10) + "." +
                          std::to_string(epoxy_gl_version() % 10));
}

#endif

}  // namespace Engine::Gl
