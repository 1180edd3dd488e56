#pragma once
#include <filesystem>

namespace App {

/// Where the game's data is. An installed game (`cmake --install`) keeps it beside its binary:
/// `<prefix>/bin/railhold`, `<prefix>/share/railhold/assets/`, `<prefix>/share/railhold/fonts/`.
/// A binary run from its build tree falls back to the checkout's `assets/` and the system font.
std::filesystem::path DefaultAssetsFolder();
std::filesystem::path DefaultFontFile();

}  // namespace App
