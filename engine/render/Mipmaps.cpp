/*
 * Shrinks an 8-bit single-channel image to half size by averaging blocks of four texels.
 */
#include "engine/render/Mipmaps.h"

#include <algorithm>

namespace Engine {

void HalveR8(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& out) {
    const int w = std::max(1, width / 2);
    const int h = std::max(1, height / 2);
    out.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(2 * y, height - 1);
        // The clamp matters only when a side is 1, where the same row or column counts twice. An
        // odd side drops its last: width 5 gives 2 texels from columns 0 to 3.
        const int y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = std::min(2 * x + 1, width - 1);
            const unsigned sum = pixels[y0 * width + x0] + pixels[y0 * width + x1] + pixels[y1 * width + x0] +
                                 pixels[y1 * width + x1];
            // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1.
            out[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    }
}

}  // namespace Engine
