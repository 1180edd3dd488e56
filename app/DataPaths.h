#pragma once
#include <filesystem>
#include <string>

namespace App {

/// Where the game's data is. An installed game (`cmake --install`) keeps it beside its binary:
/// `<prefix>/bin/railhold`, `<prefix>/share/railhold/assets/`, `<prefix>/share/railhold/fonts/`.
/// A binary run from its build tree falls back to the checkout's `assets/` and the system font.
std::filesystem::path DefaultAssetsFolder();
/// The folder `--assets` names, or the default one when it names none.
std::filesystem::path AssetsFolder(const std::string& chosen);
std::filesystem::path DefaultFontFile();

/// Whether a file under `assets` was changed after the running binary was built: a checkout pulled
/// but not rebuilt, whose data this build may not know how to read. False when either is unknown.
bool AssetsNewerThanBinary(const std::filesystem::path& assets);

}  // namespace App
