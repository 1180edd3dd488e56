#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace Engine {

/// 8-bit RGBA pixels. Rows run bottom to top, so Pixel(x, y) takes the screen coordinates of
/// CameraProjection (origin bottom-left) directly.
struct RgbaImage {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, bottom row first.
    std::vector<std::uint8_t> rgba;

    /// The pixel at column x, row y counted from the bottom; both must be inside the image.
    glm::u8vec4 Pixel(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// Whether (x, y) is inside the image.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

}  // namespace Engine
