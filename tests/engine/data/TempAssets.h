#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace DataTest {

/// A throw-away assets folder ("<tmp>/railhold-data-XXXXXX/assets"), removed with its files.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    /// The name errors give for a file of this folder.
    std::string Name(std::string_view relative) const { return (_root / relative).generic_string(); }
    /// Writes `text` to `relative`, making folders as needed.
    void Write(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path _base;
    std::filesystem::path _root;
};

}  // namespace DataTest
