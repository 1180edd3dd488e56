// The glyph atlas's mipmap levels, built on the CPU: each texel the rounded mean of the texels
// above it, odd edges clamped.
#include <gtest/gtest.h>

#include "engine/render/Mipmaps.h"

using Engine::HalveR8;

TEST(Mipmaps, EachTexelIsTheRoundedMeanOfItsFourAbove) {
    const std::uint8_t pixels[] = {0,   255, 10, 20,  //
                                   255, 0,   30, 41};
    std::vector<std::uint8_t> out;
    HalveR8(pixels, 4, 2, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{128, 25}));
}

TEST(Mipmaps, OddAndThinImagesClampAtTheirEdgeDownToOneTexel) {
    const std::uint8_t column[] = {10, 20, 30};
    std::vector<std::uint8_t> out;
    HalveR8(column, 1, 3, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{15}));
    const std::uint8_t one[] = {77};
    HalveR8(one, 1, 1, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{77}));
}
