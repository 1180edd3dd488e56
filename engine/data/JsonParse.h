#pragma once
// Strict JSON reading for designer files: syntax errors carry their line and column, and a key
// written twice in one object is an error rather than a silent "last one wins".
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

/// Parses `text`; throws DataError naming `fileName` and the place of the fault.
nlohmann::json ParseJson(std::string_view text, const std::string& fileName);
/// The whole text of the file at `path`; throws DataError naming `fileName` when it cannot.
std::string ReadTextFile(const std::filesystem::path& path, const std::string& fileName);
/// Reads and parses the file at `path`; throws DataError naming `fileName` when it cannot.
nlohmann::json ParseJsonFile(const std::filesystem::path& path, const std::string& fileName);

}  // namespace Engine
