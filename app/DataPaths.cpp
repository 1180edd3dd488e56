#include "app/DataPaths.h"

#include <system_error>

namespace App {
namespace {

constexpr const char* kFontName = "DejaVuSans-Bold.ttf";

// <prefix>/share/railhold of the running binary, found from /proc/self/exe so that neither the
// working folder nor the way the game was started matters.
std::filesystem::path InstalledDataFolder() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return binary.parent_path().parent_path() / "share" / "railhold";
}

}  // namespace

std::filesystem::path DefaultAssetsFolder() {
    const std::filesystem::path installed = InstalledDataFolder() / "assets";
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) return installed;
    return RH_ASSETS_DIR;
}

std::filesystem::path DefaultFontFile() {
    const std::filesystem::path installed = InstalledDataFolder() / "fonts" / kFontName;
    std::error_code error;
    if (std::filesystem::is_regular_file(installed, error)) return installed;
    return RH_FONT_FILE;
}

}  // namespace App
