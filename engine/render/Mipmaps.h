#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

/// One mipmap level of a single-channel 8-bit image: each texel the rounded mean of the (up to)
/// 2×2 texels above it. `width` and `height` are the source's; the result is max(1, w/2) by
/// max(1, h/2), written into `out` (reused, so building a chain allocates once per level size).
void HalveR8(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& out);

}  // namespace Engine
