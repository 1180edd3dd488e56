/*
 * Reads files and text into JSON documents and reports faults with their place. The parser sends
 * events to a builder, which grows the tree through a stack of open containers and stops at a
 * repeated key, too many entries or too much nesting. TryParseJson then picks the builder's own
 * fault or works out line and column for a syntax error; ParseJson adds the file name and throws.
 * The excerpt code serves error messages about values.
 */
#include "engine/data/JsonParse.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/data/DataError.h"

namespace Engine {
namespace {

using nlohmann::json;

// Builds the document like nlohmann's own DOM parser, but refuses duplicate keys.
class DocumentBuilder final : public nlohmann::json_sax<json> {
public:
    static constexpr std::size_t kMaxDepth = kMaxJsonDepth;

    explicit DocumentBuilder(std::size_t maxEntries) : _maxEntries(maxEntries) {}

    json root;
    std::string fault;  // set when parsing stopped on our own error
    std::size_t errorPosition = 0;
    std::string syntaxError;

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // The check comes before the value is read, while the stack's top is still the object that
    // owns the key. The key then waits in `_key` until Insert stores its value.
    bool key(string_t& value) override {
        if (_stack.back()->contains(value)) {
            fault = fmt::format("key \"{}\" appears twice in the object at {}", value, Pointer());
            return false;
        }
        _key = std::move(value);
        return true;
    }
    // Only records the fault; returning false ends the parse, and TryParseJson builds the message.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        errorPosition = position;
        syntaxError = error.what();
        return false;
    }

private:
    bool Put(json value) {
        if (!HasRoom()) return false;
        Insert(std::move(value));
        return true;
    }
    bool Open(json container) {
        // The stack holds the containers already open, so 512 may be nested and the 513th is
        // refused.
        if (_stack.size() >= kMaxDepth) {
            fault = fmt::format("nested deeper than {} levels", kMaxDepth);
            return false;
        }
        if (!HasRoom()) return false;
        json* inserted = Insert(std::move(container));
        _stack.push_back(inserted);
        // `_segments` grows and shrinks together with `_stack`. Insert has just set the pending
        // segment to this container's own key or index.
        _segments.push_back(_pendingSegment);
        return true;
    }
    bool Close() {
        _stack.pop_back();
        _segments.pop_back();
        return true;
    }
    // Whether the innermost open container takes one more entry; refused before it is stored.
    bool HasRoom() {
        // The root has no parent to fill. With a limit of 1000, the entry that would be number
        // 1001 is refused; in an object each key counts as one.
        if (_stack.empty() || _stack.back()->size() < _maxEntries) return true;
        fault = fmt::format("{}: more than {} entries, the most a list of a designer file may hold", Pointer(),
                            _maxEntries);
        return false;
    }
    // Pointers on the stack stay valid: only the innermost open container ever grows.
    json* Insert(json value) {
        if (_stack.empty()) {
            root = std::move(value);
            _pendingSegment.clear();
            return &root;
        }
        json& parent = *_stack.back();
        if (parent.is_array()) {
            // The size before the push is the new element's index, so the first one is "0".
            _pendingSegment = std::to_string(parent.size());
            parent.push_back(std::move(value));
            return &parent.back();
        }
        _pendingSegment = _key;
        // key() has ruled out a repeat, so this adds a new entry and overwrites nothing.
        return &(parent[_key] = std::move(value));
    }
    std::string Pointer() const {
        std::string pointer;
        // Segment 0 belongs to the root and is empty, so it is skipped. The second list inside
        // "order" gives "/order/1", the root itself "/".
        for (std::size_t i = 1; i < _segments.size(); ++i) pointer += "/" + _segments[i];
        return pointer.empty() ? "/" : pointer;
    }

    std::size_t _maxEntries;
    std::vector<json*> _stack;
    std::vector<std::string> _segments;
    std::string _pendingSegment;
    std::string _key;
};

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 5:
// syntax error ..."; the line and column are ours to state, the rest is the useful part.
std::string SyntaxDetail(const std::string& message) {
    // A message without a column loses only its bracketed prefix, and one without a bracket is
    // returned whole.
    std::size_t column = message.find("column ");
    std::size_t colon = column == std::string::npos ? std::string::npos : message.find(": ", column);
    if (colon != std::string::npos) return message.substr(colon + 2);
    std::size_t bracket = message.find("] ");
    return bracket == std::string::npos ? message : message.substr(bracket + 2);
}

}  // namespace

std::optional<json> TryParseJson(std::string_view text, std::string& error, std::size_t maxEntries) {
    DocumentBuilder builder(maxEntries);
    if (json::sax_parse(text, &builder)) return std::move(builder.root);
    // The builder's own faults already say where they are, so they need no line or column.
    if (!builder.fault.empty()) {
        error = builder.fault;
        return std::nullopt;
    }
    // The position counts characters read, the faulty one included.
    std::size_t end = std::min(builder.errorPosition, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i + 1 < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::size_t column = end > lineStart ? end - lineStart : 1;
    error = fmt::format("malformed JSON at line {}, column {}: {}", line, column,
                        SyntaxDetail(builder.syntaxError));
    return std::nullopt;
}

json ParseJson(std::string_view text, const std::string& fileName) {
    std::string error;
    std::optional<json> document = TryParseJson(text, error, kMaxDesignerListEntries);
    if (!document) throw DataError(fmt::format("{}: {}", fileName, error));
    return std::move(*document);
}

namespace {
// Appends `value` as JSON text until `out` reaches `limit` characters; the walk stops there, so
// neither the time nor the depth it takes grows with the value.
void AppendExcerpt(const json& value, std::string& out, std::size_t limit) {
    if (out.size() >= limit) return;
    if (value.is_array() || value.is_object()) {
        const bool isObject = value.is_object();
        out += isObject ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Leaves without the closing bracket, as JsonExcerpt cuts the text off before this
            // point anyway.
            if (out.size() >= limit) return;
            if (!first) out += ',';
            first = false;
            // Invalid UTF-8 is replaced, because dump would otherwise throw while an error message
            // is being made.
            if (isObject) out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ":";
            AppendExcerpt(*it, out, limit);
        }
        out += isObject ? '}' : ']';
        return;
    }
    out += value.dump(-1, ' ', false, json::error_handler_t::replace);
}
}  // namespace

std::string JsonExcerpt(const json& value, std::size_t maxLength) {
    std::string text;
    // One character more than allowed is requested, to tell a text that just fits from one that
    // must be cut. With a limit of 40, 41 characters or more become 37 and "...". The limit must
    // be at least 3.
    AppendExcerpt(value, text, maxLength + 1);
    if (text.size() > maxLength) text = text.substr(0, maxLength - 3) + "...";
    return text;
}

std::string ReadTextFile(const std::filesystem::path& path, const std::string& fileName) {
    std::error_code error;
    // Passing `error` keeps these queries from throwing, so a path that cannot be examined ends as
    // "no such file". Folders are tested first to get a message of their own.
    if (std::filesystem::is_directory(path, error))
        throw DataError(fmt::format("{}: is a folder, not a file", fileName));
    if (!std::filesystem::is_regular_file(path, error))
        throw DataError(fmt::format("{}: no such file", fileName));
    // Binary mode keeps line breaks as they are in the file, so positions in the text match its
    // bytes.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw DataError(fmt::format("{}: cannot open the file", fileName));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) throw DataError(fmt::format("{}: cannot read the file", fileName));
    return text.str();
}

// `path` is what gets opened, while `fileName` appears only in messages.
json ParseJsonFile(const std::filesystem::path& path, const std::string& fileName) {
    return ParseJson(ReadTextFile(path, fileName), fileName);
}

}  // namespace Engine
