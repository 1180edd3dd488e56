/*
 * Builds GL programs from a vertex and a fragment source, turning compile and link failures into
 * exceptions that carry the driver's log, and uploads fog settings through uniform locations
 * looked up once. Setting uniforms writes to whichever program is current, so Use must come before
 * FogUniforms::Set.
 */
#include "engine/render/GlProgram.h"

#include "engine/render/Gl.h"

namespace Engine {
namespace {

// The caller owns the returned shader and must delete it; on failure it is deleted here before the
// throw.
GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const char* const parts[] = {Gl::kShaderPreamble, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // A longer log is cut to 2047 characters and its terminator.
    char log[2048] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw RenderError(std::string("cannot compile the ") +
                      (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of the " + name +
                      " program: " + log);
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when a constructor throws, so each failure path has to free
        // what it has made so far.
        glDeleteShader(vertex);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // GL only marks an attached shader for deletion, so both live on until the program itself is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = "";
        glGetProgramInfoLog(_id, sizeof log, nullptr, log);
        glDeleteProgram(_id);
        throw RenderError(std::string("cannot link the ") + name + " program: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

void GlProgram::Use() const { glUseProgram(_id); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

// Locations belong to the program they were queried from, so each program needs its own
// FogUniforms.
FogUniforms::FogUniforms(const GlProgram& program)
    : _cameraPosition(program.Uniform("uCameraPosition")),
      _color(program.Uniform("uFogColor")),
      _range(program.Uniform("uFogRange")),
      _enabled(program.Uniform("uFogEnabled")) {}

void FogUniforms::Set(const Environment& environment, const glm::vec3& cameraPosition, bool enabled) const {
    glUniform3f(_cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform3f(_color, environment.fogColor.r, environment.fogColor.g, environment.fogColor.b);
    glUniform2f(_range, environment.fogStart, environment.fogEnd);
    // Fog shows only when both the caller and the environment ask for it.
    glUniform1f(_enabled, enabled && environment.fog ? 1.0f : 0.0f);
}

}  // namespace Engine
