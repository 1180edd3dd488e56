/*
 * Gives fuzz targets real files to load: a uniquely named temporary folder that can be written to,
 * filled with the shipped assets, and removed along with its object.
 */
#include "fuzz/ScratchFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace Fuzz {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "railhold-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` must be writable and afterwards holds the
    // real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void ScratchFolder::Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path path = _path / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path CopyShippedAssets(const ScratchFolder& scratch) {
    const std::filesystem::path copy = scratch.Path() / "assets";
    // No overwrite option is given, so a second copy into the same folder throws on the files
    // already there.
    std::filesystem::copy(RH_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
    return copy;
}

}  // namespace Fuzz
