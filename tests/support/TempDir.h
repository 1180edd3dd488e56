#pragma once
// A fresh folder of its own under the system temp folder, removed with the object. Its name is
// made unique by mkdtemp: a name built from the process id is not, since ids come round again
// and a folder a killed test left behind would then be found by a later one.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Testing {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "railhold-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
        _path = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

}  // namespace Testing
