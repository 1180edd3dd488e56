/*
 * Draws the sky as a single triangle whose fragment shader turns each pixel into a view direction.
 * The constructor looks up the uniform locations once, and Draw fills them from the environment
 * and camera. The opaque meshes must already be in the depth buffer.
 */
#include "engine/render/SkyPass.h"

#include "engine/render/Gl.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"

namespace Engine {

SkyPass::SkyPass()
    : _program("sky", Shaders::SkyVertex, Shaders::SkyFragment),
      _inverseViewProjection(_program.Uniform("uInverseViewProjection")),
      _cameraPosition(_program.Uniform("uCameraPosition")),
      _zenith(_program.Uniform("uSkyZenith")),
      _horizon(_program.Uniform("uSkyHorizon")),
      _ground(_program.Uniform("uSkyGround")) {
    glGenVertexArrays(1, &_vertexArray);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &_vertexArray); }

void SkyPass::Draw(const Environment& environment, const CameraProjection& camera, FrameStats& stats) const {
    _program.Use();
    // The inverse takes clip space back to world space, which gives the shader a point on each
    // pixel's ray.
    const glm::mat4 inverse = glm::inverse(camera.GetViewProjectionMatrix());
    glUniformMatrix4fv(_inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    const glm::vec3 position = camera.GetView().position;
    glUniform3f(_cameraPosition, position.x, position.y, position.z);
    glUniform3fv(_zenith, 1, glm::value_ptr(environment.skyZenith));
    glUniform3fv(_horizon, 1, glm::value_ptr(environment.skyHorizon));
    glUniform3fv(_ground, 1, glm::value_ptr(environment.skyGround));
    glEnable(GL_DEPTH_TEST);
    // The triangle lies on the far plane: it passes only where the depth is still cleared.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.CountDraw(1);
    // Restores the depth comparison and writes, since a later depth clear would do nothing with
    // the mask off. Blending and culling stay disabled.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
