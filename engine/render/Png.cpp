#include "engine/render/Png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace Engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const std::string& path, const char* mode, const char* what) {
    File file(std::fopen(path.c_str(), mode));
    if (!file) throw PngError("cannot " + std::string(what) + " " + path + ": " + std::strerror(errno));
    return file;
}

// libpng's errors long-jump back into the function that called it. Exceptions must not cross
// its C frames, so the message is kept here and thrown once control is back in C++.
struct PngErrorMessage {
    char text[256] = "unknown libpng error";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngErrorMessage*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The functions that call setjmp throw nothing and own no C++ object: the jump would skip its
// destructor, and WebAssembly cannot have both in one function (so they are never inlined into
// one that has). Their callers throw.
enum class PngOutcome { Done, OutOfMemory, Failed };

[[gnu::noinline]] PngOutcome WriteRgba(std::FILE* file, const RgbaImage& image, PngErrorMessage& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return PngOutcome::OutOfMemory;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return PngOutcome::Failed;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Drops the alpha byte of each pixel.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    // The image's rows run bottom to top; a PNG's top to bottom.
    for (int y = image.height - 1; y >= 0; --y)
        png_write_row(png, &image.rgba[std::size_t(y) * image.width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return PngOutcome::Done;
}

// Room for the pixels and the row pointers; false when there is no memory for them.
[[gnu::noinline]] bool MakeRoom(RgbaImage& image, std::vector<png_bytep>& rows, png_uint_32 width, png_uint_32 height) noexcept {
    try {
        image.rgba.resize(std::size_t(width) * height * 4);
        rows.resize(height);
        return true;
    } catch (...) {
        return false;
    }
}

[[gnu::noinline]] PngOutcome ReadRgba(std::FILE* file, RgbaImage& image, std::vector<png_bytep>& rows, PngErrorMessage& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngOutcome::OutOfMemory;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngOutcome::Failed;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // Whatever the file holds, deliver 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!MakeRoom(image, rows, width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngOutcome::OutOfMemory;
    }
    image.width = int(width);
    image.height = int(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = &image.rgba[std::size_t(height - 1 - y) * width * 4];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return PngOutcome::Done;
}

}  // namespace

void WritePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        throw PngError(path + ": the image to write is empty or its pixel count does not match its size");
    File file = OpenFile(path, "wb", "write");
    PngErrorMessage error;
    switch (WriteRgba(file.get(), image, error)) {
        case PngOutcome::OutOfMemory: throw PngError(path + ": libpng is out of memory");
        case PngOutcome::Failed: throw PngError("cannot write " + path + ": " + error.text);
        case PngOutcome::Done: break;
    }
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
        throw PngError("cannot write " + path + ": " + std::strerror(errno));
}

RgbaImage ReadPng(const std::string& path) {
    File file = OpenFile(path, "rb", "read");
    RgbaImage image;
    std::vector<png_bytep> rows;
    PngErrorMessage error;
    switch (ReadRgba(file.get(), image, rows, error)) {
        case PngOutcome::OutOfMemory: throw PngError(path + ": libpng is out of memory");
        case PngOutcome::Failed: throw PngError("cannot read " + path + ": " + error.text);
        case PngOutcome::Done: break;
    }
    return image;
}

}  // namespace Engine
