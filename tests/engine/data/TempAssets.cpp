/*
 * Makes a uniquely named folder under the system's temporary directory, writes test files below
 * its assets subfolder, and deletes the whole tree when the object is destroyed.
 */
#include "tests/engine/data/TempAssets.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace DataTest {

TempAssets::TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "railhold-data-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so `pattern` holds the real path only after this
    // call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _base = pattern;
    _root = _base / "assets";
    std::filesystem::create_directories(_root);
}

TempAssets::~TempAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(_base, ignored);
}

void TempAssets::Write(std::string_view relative, std::string_view text) const {
    std::filesystem::path path = _root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace DataTest
