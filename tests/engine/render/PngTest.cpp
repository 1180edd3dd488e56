/*
 * Checks PNG writing and reading through real files. One test writes a small image, reads it back
 * and compares size and bytes; the other runs a table of failing calls and requires a PngError
 * whose text contains the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Png.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

// Files of this process only: suites of other builds may run these tests at the same time.
const Testing::TempDir kFolder("railhold-png");
std::string TempPath(const char* name) { return kFolder / name; }

TEST(Png, WritesWhatReadsBackTheSameWayUp) {
    RgbaImage image{3, 2, std::vector<std::uint8_t>(3 * 2 * 4)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Four bytes per pixel, row after row: pixel (2, 1) starts at byte (1 * 3 + 2) * 4 =
            // 20 and holds 200, 200, 7, 255. No two pixels are alike, so a swapped row or column
            // shows.
            std::uint8_t* p = &image.rgba[(y * 3 + x) * 4];
            p[0] = std::uint8_t(x * 100), p[1] = std::uint8_t(y * 200), p[2] = 7, p[3] = 255;
        }
    const std::string path = TempPath("railhold_png_test.png");
    WritePng(path, image);
    const RgbaImage read = ReadPng(path);
    std::filesystem::remove(path);
    ASSERT_EQ(read.width, 3);
    ASSERT_EQ(read.height, 2);
    EXPECT_EQ(read.rgba, image.rgba);
    EXPECT_EQ(read.Pixel(2, 1), glm::u8vec4(200, 200, 7, 255)) << "bottom-left origin";
}

TEST(Png, FailuresNameTheFile) {
    const RgbaImage pixel{1, 1, {1, 2, 3, 255}};
    const std::string notPng = TempPath("railhold_not_a_png.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens the file.
    std::ofstream(notPng) << "plain text";
    const struct {
        const char* name;
        std::function<void()> action;
        std::string path;
    } cases[] = {
        {"write into a missing folder", [&] { WritePng("/no/such/dir/a.png", pixel); }, "/no/such/dir/a.png"},
        {"write an empty image", [&] { WritePng(TempPath("railhold_empty.png"), RgbaImage{}); },
         "railhold_empty.png"},
        {"read a missing file", [&] { ReadPng("/no/such/file.png"); }, "/no/such/file.png"},
        {"read a file that is not a PNG", [&] { ReadPng(notPng); }, notPng},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.action();
            // Unlike FAIL(), this does not return, so the remaining cases and the cleanup still
            // run.
            ADD_FAILURE() << "expected a PngError";
        } catch (const PngError& error) {
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove(notPng);
}

}  // namespace
}  // namespace Engine
