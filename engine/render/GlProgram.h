#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/render/RenderError.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

/// A linked GL shader program. Needs a current GL context for its whole life.
class GlProgram {
public:
    /// Compiles and links; throws RenderError with the driver's log, naming the program.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Makes the program current.
    void Use() const;
    /// Location of a uniform (-1 when the driver optimised it away, which GL then ignores).
    int Uniform(const char* name) const;
    unsigned GetId() const { return _id; }

private:
    unsigned _id = 0;
};

/// The fog uniforms every world program shares (see Shaders.cpp).
class FogUniforms {
public:
    explicit FogUniforms(const GlProgram& program);
    /// Sets them on the current program: fog of `environment` seen from `cameraPosition`, or none.
    void Set(const Environment& environment, const glm::vec3& cameraPosition, bool enabled) const;

private:
    int _cameraPosition, _color, _range, _enabled;
};

}  // namespace Engine
