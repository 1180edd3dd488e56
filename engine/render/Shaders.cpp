/*
 * Holds the GLSL text of four programs: lit meshes, their depth-only shadow pass, the sky and the
 * atlas sprites, the last in a world and a screen variant. Macros paste shared inputs and the fog
 * function in front of the raw strings by literal concatenation, so programs that share a buffer
 * layout also share their attribute locations. The strings carry no #version line, so one must go
 * in front before they compile. Uniform names are looked up by string from C++, and each out
 * variable of a vertex stage must match an in of its fragment stage.
 */
#include "engine/render/Shaders.h"

namespace Engine::Shaders {

// Instance attributes, shared by the mesh and the shadow programs.
#define RH_INSTANCE_INPUTS                      \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 1) in vec3 aNormal;\n"   \
    "layout(location = 2) in vec4 aModel0;\n"   \
    "layout(location = 3) in vec4 aModel1;\n"   \
    "layout(location = 4) in vec4 aModel2;\n"   \
    "layout(location = 5) in vec4 aModel3;\n"   \
    "layout(location = 6) in vec4 aColor;\n"    \
    "layout(location = 7) in float aUnlit;\n"

// Quad corners, shared by the world's and the screen's sprite programs.
#define RH_QUAD_INPUTS                          \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 1) in vec2 aUv;\n"       \
    "layout(location = 2) in vec4 aColor;\n"    \
    "uniform mat4 uViewProjection;\n"           \
    "out vec2 vUv;\n"                           \
    "out vec4 vColor;\n"

// Fog grows linearly between uFogRange.x and uFogRange.y: with a range of 50 to 150, a point 100
// away gets half fog. The max keeps the division defined when both ends are equal, and uFogEnabled
// at 0 returns the colour unchanged.
#define RH_FOG_FUNCTION                                                           \
    "uniform vec3 uCameraPosition;\n"                                             \
    "uniform vec3 uFogColor;\n"                                                   \
    "uniform vec2 uFogRange;\n"                                                   \
    "uniform float uFogEnabled;\n"                                                \
    "vec3 ApplyFog(vec3 color, vec3 worldPosition) {\n"                           \
    "    float distanceToCamera = distance(worldPosition, uCameraPosition);\n"    \
    "    float amount = clamp((distanceToCamera - uFogRange.x) /\n"               \
    "                         max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);\n" \
    "    return mix(color, uFogColor, amount * uFogEnabled);\n"                   \
    "}\n"

// The cross products stand in for a matrix inverse. For a scale of (2, 1, 1) they give columns (1,
// 0, 0), (0, 2, 0) and (0, 0, 2), so the normal (1, 1, 0) tilts to (1, 2, 0) before it is
// normalized. The shadow coordinate ends in 0 to 1 on all three axes inside the map, as the
// texture lookup expects.
const char* const MeshVertex = RH_INSTANCE_INPUTS R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out float vUnlit;
out vec3 vShadowCoord;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of the model's 3x3 part, up to a positive factor: its cofactor
    // matrix, with the determinant's sign so mirrored transforms keep outward normals.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vec3 x = cross(c1, c2), y = cross(c2, c0), z = cross(c0, c1);
    float handedness = dot(c0, x) < 0.0 ? -1.0 : 1.0;
    vNormal = normalize((x * aNormal.x + y * aNormal.y + z * aNormal.z) * handedness);
    vWorldPosition = world.xyz;
    vColor = aColor;
    vUnlit = aUnlit;
    // Looking the shadow up a little off the surface keeps a face from shadowing itself.
    vec4 shadow = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
    vShadowCoord = shadow.xyz / shadow.w * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// Each tap returns the lit share, so with 3 of 9 taps lit and a strength of 0.6 the result is
// mix(1, 1/3, 0.6) = 0.6. Faces turned from the light skip the lookup, because their light term is
// zero anyway. The light direction is not normalized here and must arrive with unit length. Unlit
// colours bypass the shading but still get fog.
const char* const MeshFragment = RH_FOG_FUNCTION R"(
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in float vUnlit;
in vec3 vShadowCoord;
out vec4 fragColor;
float Lit() {
    if (vShadowCoord.z >= 1.0) return 1.0;
    // 3 x 3 taps of the hardware's 2 x 2 comparison filter soften the edge.
    float sum = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            vec2 tap = vShadowCoord.xy + vec2(i, j) * uShadowTexel;
            bool outside = any(lessThan(tap, vec2(0.0))) || any(greaterThan(tap, vec2(1.0)));
            sum += outside ? 1.0 : texture(uShadowMap, vec3(tap, vShadowCoord.z));
        }
    return mix(1.0, sum / 9.0, uShadowStrength);
}
void main() {
    vec3 normal = normalize(vNormal);
    float facing = max(dot(normal, -uLightDirection), 0.0);
    float lit = facing > 0.0 ? Lit() : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vec3 shaded = vColor.rgb * (ambient + uLightColor * facing * lit);
    vec3 color = mix(shaded, vColor.rgb, vUnlit);
    fragColor = vec4(ApplyFog(color, vWorldPosition), vColor.a);
}
)";

// Builds the model matrix from the same attributes as MeshVertex, so both passes place a vertex at
// the same world position and can read the same instance data.
const char* const ShadowVertex = RH_INSTANCE_INPUTS R"(
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Has no outputs because the pass keeps only depth, which the rasterizer writes by itself.
const char* const ShadowFragment = R"(
void main() {}
)";

// The corners are (-1, -1), (3, -1) and (-1, 3), whose long edge just touches (1, 1). They come
// from gl_VertexID, so no buffer is read.
const char* const SkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle over the whole screen, on the far plane.
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Unprojects the pixel on the far plane to get its view ray, then blends by the ray's height. Both
// branches give the horizon colour at height 0, so there is no seam, and the negation keeps the
// base of pow from being negative. Exponents below 1 make the colour leave the horizon quickly:
// height 0.1 is already 25% zenith.
const char* const SkyFragment = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float height = direction.y;
    vec3 color = height >= 0.0 ? mix(uSkyHorizon, uSkyZenith, pow(height, 0.6))
                               : mix(uSkyHorizon, uSkyGround, pow(-height, 0.4));
    fragColor = vec4(color, 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix; they are passed on for the fog
// distance.
const char* const SpriteVertex = RH_QUAD_INPUTS R"(
out vec3 vWorldPosition;
void main() {
    vWorldPosition = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The atlas holds coverage in its red channel. Fog is mixed in before the multiplication by alpha,
// so a faint sprite gets a faint share of fog too.
const char* const SpriteFragment = RH_FOG_FUNCTION R"(
uniform sampler2D uAtlas;
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float coverage = texture(uAtlas, vUv).r;
    float alpha = vColor.a * coverage;
    if (alpha <= 0.0) discard;
    // Premultiplied by alpha: blending then adds the colour as it is.
    fragColor = vec4(ApplyFog(vColor.rgb, vWorldPosition) * alpha, alpha);
}
)";

// Takes the same vertex layout as SpriteVertex, which lets both programs draw from one vertex
// array.
const char* const ScreenVertex = RH_QUAD_INPUTS R"(
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// An alpha of 0.5 over a coverage of 0.5 writes 0.25 and a colour scaled by the same 0.25.
const char* const ScreenFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * texture(uAtlas, vUv).r;
    if (alpha <= 0.0) discard;
    // Premultiplied by alpha, as the world's.
    fragColor = vec4(vColor.rgb * alpha, alpha);
}
)";

#undef RH_INSTANCE_INPUTS
#undef RH_QUAD_INPUTS
#undef RH_FOG_FUNCTION

}  // namespace Engine::Shaders
