#pragma once
#include <filesystem>
#include <string_view>

namespace Fuzz {

/// A folder of its own under the system's temporary folder for one fuzzing process, removed when
/// the process ends normally (a crash leaves it behind to look at).
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    /// Writes `bytes` to the file `relative` (folders made as needed); throws when it cannot.
    void Write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path _path;
};

/// A copy of the shipped assets folder in `scratch` ("<scratch>/assets"), returned.
std::filesystem::path CopyShippedAssets(const ScratchFolder& scratch);

}  // namespace Fuzz
