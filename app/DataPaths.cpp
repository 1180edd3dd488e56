/*
 * Settles which assets folder and font the game reads, and whether those assets are younger than
 * the program. An installed copy is looked for first, relative to the running binary; the paths
 * compiled in serve when it is not there. Filesystem errors come back as codes and count as "not
 * found" or "not newer".
 */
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
    // Two steps up drop the file name and its folder: /usr/bin/railhold gives /usr, hence
    // /usr/share/railhold.
    return binary.parent_path().parent_path() / "share" / "railhold";
}

}  // namespace

std::filesystem::path DefaultAssetsFolder() {
    const std::filesystem::path installed = InstalledDataFolder() / "assets";
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) return installed;
    return RH_ASSETS_DIR;
}

std::filesystem::path AssetsFolder(const std::string& chosen) {
    // A folder the caller names is passed on unchecked.
    return chosen.empty() ? DefaultAssetsFolder() : std::filesystem::path(chosen);
}

std::filesystem::path DefaultFontFile() {
    const std::filesystem::path installed = InstalledDataFolder() / "fonts" / kFontName;
    std::error_code error;
    if (std::filesystem::is_regular_file(installed, error)) return installed;
    return RH_FONT_FILE;
}

bool AssetsNewerThanBinary(const std::filesystem::path& assets) {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return false;
    const auto built = std::filesystem::last_write_time(binary, error);
    if (error) return false;
    // A failed step ends the walk, and the answer is then false.
    for (auto it = std::filesystem::recursive_directory_iterator(assets, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from the walk's own error, so one unreadable file is passed over and the rest
        // are still compared.
        std::error_code fileError;
        if (it->is_regular_file(fileError) && it->last_write_time(fileError) > built && !fileError) return true;
    }
    return false;
}

}  // namespace App
