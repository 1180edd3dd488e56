#pragma once
// GLSL 3.30 sources of the renderer's programs. Vertex attribute locations are fixed in the
// sources; GpuMesh and SpritePass lay out their buffers to match.

namespace Engine::Shaders {

/// Lit, shadowed, fogged meshes, one instance per draw item.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
/// Depth only, from the light.
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
/// The sky gradient, behind everything.
extern const char* const SkyVertex;
extern const char* const SkyFragment;
/// Quads sampling the glyph atlas, in the world and fogged: particles, trails and labels.
extern const char* const SpriteVertex;
extern const char* const SpriteFragment;
/// The same on the screen, without fog: text and rectangles.
extern const char* const ScreenVertex;
extern const char* const ScreenFragment;

}  // namespace Engine::Shaders
