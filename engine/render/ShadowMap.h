#pragma once

namespace Engine {

/// The depth texture the directional light renders into, sampled with hardware comparison.
/// Needs a current GL context for its whole life.
class ShadowMap {
public:
    /// A square map of `size` texels.
    explicit ShadowMap(int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    /// Binds the map as the depth target, clears it, and sets the viewport over it.
    void BeginRender() const;
    /// Binds the map for sampling on texture unit `unit`.
    void BindTexture(int unit) const;
    int GetSize() const { return _size; }

private:
    int _size;
    unsigned _texture = 0;
    unsigned _framebuffer = 0;
};

}  // namespace Engine
