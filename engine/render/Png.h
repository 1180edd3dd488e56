#pragma once
#include <stdexcept>
#include <string>

#include "engine/render/RgbaImage.h"

namespace Engine {

/// Raised when a PNG cannot be written or read; the message names the file and the reason.
class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes `image` as an opaque 8-bit RGB PNG (alpha is dropped). Throws PngError.
void WritePng(const std::string& path, const RgbaImage& image);

/// Reads any PNG as 8-bit RGBA. Throws PngError.
RgbaImage ReadPng(const std::string& path);

}  // namespace Engine
