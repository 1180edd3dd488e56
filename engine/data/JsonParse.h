#pragma once
// Strict JSON reading for designer files: syntax errors carry their line and column, and a key
// written twice in one object is an error rather than a silent "last one wins".
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// How deep arrays and objects may nest in any JSON the game reads: far beyond any real file, it
/// keeps every recursive walk over a document (and its error messages) off the stack's end.
constexpr std::size_t kMaxJsonDepth = 512;

/// How many entries one array or object of a designer file (a scene, a prefab, an animation, a
/// sound, project.json) may hold: far beyond any real list, it keeps what loading a file costs in
/// proportion to its size and refuses a runaway list before it is built.
constexpr std::size_t kMaxDesignerListEntries = 1000;
/// No limit on the entries of a list (data that the game or a script writes, not a designer).
constexpr std::size_t kNoEntryLimit = static_cast<std::size_t>(-1);

/// Parses `text` as every JSON the game reads is parsed (no key twice in one object, numbers in
/// range, nested at most kMaxJsonDepth deep, at most `maxEntries` entries in an array or object).
/// On a fault returns nothing and sets `error` to what is wrong and where ("malformed JSON at
/// line 1, column 4: ...", "/order: more than 1000 entries ...").
std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string& error,
                                           std::size_t maxEntries = kNoEntryLimit);
/// Parses the designer file `text`, at most kMaxDesignerListEntries to a list; throws DataError
/// naming `fileName` and the place of the fault.
nlohmann::json ParseJson(std::string_view text, const std::string& fileName);
/// The whole text of the file at `path`; throws DataError naming `fileName` when it cannot.
std::string ReadTextFile(const std::filesystem::path& path, const std::string& fileName);
/// Reads and parses the designer file at `path` (as ParseJson); throws DataError naming
/// `fileName` when it cannot.
nlohmann::json ParseJsonFile(const std::filesystem::path& path, const std::string& fileName);
/// `value` as JSON text for an error message, cut to `maxLength` characters ("..." at the end);
/// the cost is bounded by the length, whatever the size of the value.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxLength);

}  // namespace Engine
