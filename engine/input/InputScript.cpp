/*
 * Turns script text into ScriptedFrames, checking each line as it is read. Parse cuts the text
 * into lines, skips blank ones, parses the others as JSON and hands each to a LineReader, whose
 * Frame method goes through the fields. Two things carry over between lines: the last frame number
 * and the map of touches still down, from which ReadTouches works out phases and deltas, so lines
 * have to be read in order. The first failed check throws InputScriptError, so a caller gets a
 * complete script or none.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/data/JsonParse.h"
#include "engine/input/KeyNames.h"

namespace Engine {
namespace {

using json = nlohmann::json;

std::string Shown(const json& value) { return JsonExcerpt(value, 40); }

std::string Shown(Vector2 v) { return fmt::format("({}, {})", v.x, v.y); }

std::string PhaseNames() {
    std::string names;
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                             TouchPhase::Canceled}) {
        if (!names.empty()) names += ", ";
        names += TouchPhaseName(phase);
    }
    return names;
}

// The touches that are down after the lines read so far: finger id → position.
using DownTouches = std::map<int, Vector2>;

// Reads one line of a script; every check failure throws InputScriptError naming the line.
class LineReader {
public:
    LineReader(const std::string& source, int line) : _source(source), _line(line) {}

    // Does not return, so the code after a check can rely on it, as ReadTouches does when it reads
    // `*phase`.
    [[noreturn]] void Fail(const std::string& problem) const { throw InputScriptError(_source, _line, problem); }

    // Refuses fields it does not know, so that a misspelt "tap" is reported instead of leaving the
    // frame without its taps.
    void CheckKeys(const json& object, std::string_view what, std::initializer_list<std::string_view> allowed) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            std::string names;
            for (std::string_view name : allowed) names += (names.empty() ? "" : ", ") + std::string(name);
            Fail(fmt::format("unknown field \"{}\" in {} (known: {})", key, what, names));
        }
    }

    float Number(const json& value, std::string_view what) const {
        if (!value.is_number()) Fail(fmt::format("{} must be a number, got {}", what, Shown(value)));
        // A JSON number can exceed float's range: 1e39 becomes infinity here, and the next check
        // refuses it.
        const float number = value.get<float>();
        if (!std::isfinite(number)) Fail(fmt::format("{} is too large: {}", what, Shown(value)));
        return number;
    }

    int Integer(const json& value, std::string_view what, long long least) const {
        // Goes by how the number is written: 2.0 is stored as floating point and refused, though
        // its value is whole.
        if (!value.is_number_integer()) Fail(fmt::format("{} must be a whole number, got {}", what, Shown(value)));
        // Read wider than int, so that 3000000000 is compared as it stands and refused before the
        // cast could change it.
        const long long number = value.get<long long>();
        if (number < least || number > INT_MAX) Fail(fmt::format("{} must be {} or more, got {}", what, least, number));
        return static_cast<int>(number);
    }

    Vector2 Point(const json& value, std::string_view what) const {
        if (!value.is_array() || value.size() != 2)
            Fail(fmt::format("{} must be [x, y], got {}", what, Shown(value)));
        return {Number(value[0], what), Number(value[1], what)};
    }

    ScriptedFrame Frame(const json& root, int previousFrame, DownTouches& down) const {
        if (!root.is_object()) Fail("expected an object {\"frame\": N, ...}, got " + Shown(root));
        CheckKeys(root, "the line", {"frame", "touches", "taps", "wheel", "keys", "axes", "screen"});
        if (!root.contains("frame")) Fail("missing \"frame\" (the frame number, counted from 1)");
        ScriptedFrame frame;
        frame.line = _line;
        frame.frame = Integer(root["frame"], "\"frame\"", 1);
        if (frame.frame <= previousFrame)
            Fail(fmt::format("frame {} is not after frame {} of an earlier line; frames must increase from line to line",
                             frame.frame, previousFrame));
        // Touches come before the wheel because ReadWheel looks at `down` as this line leaves it:
        // a line that ends the last finger may also turn the wheel, one that puts a finger down
        // may not.
        if (root.contains("touches")) ReadTouches(root["touches"], down, frame);
        if (root.contains("taps")) {
            const json& taps = root["taps"];
            if (!taps.is_array()) Fail("\"taps\" must be a list of [x, y], got " + Shown(taps));
            for (const json& tap : taps) frame.taps.push_back(Point(tap, "a tap"));
        }
        if (root.contains("wheel")) frame.wheel = ReadWheel(root["wheel"], down);
        // A missing field stays nullopt and changes nothing in playback, while an empty one is a
        // value: "keys": [] lets go of every key, and "axes": {} drops the axis values set
        // earlier.
        if (root.contains("keys")) frame.keys = ReadKeys(root["keys"]);
        if (root.contains("axes")) frame.axes = ReadAxes(root["axes"]);
        if (root.contains("screen")) {
            const json& screen = root["screen"];
            if (!screen.is_array() || screen.size() != 2)
                Fail("\"screen\" must be [width, height] in pixels, got " + Shown(screen));
            frame.screen = glm::ivec2(Integer(screen[0], "the screen width", 1), Integer(screen[1], "the screen height", 1));
        }
        return frame;
    }

private:
    ScriptedWheel ReadWheel(const json& wheel, const DownTouches& down) const {
        if (!wheel.is_object()) Fail("\"wheel\" must be {\"x\": .., \"y\": .., \"notches\": ..}, got " + Shown(wheel));
        CheckKeys(wheel, "the wheel", {"x", "y", "notches"});
        for (const char* required : {"x", "y", "notches"})
            if (!wheel.contains(required)) Fail(fmt::format("the wheel is missing \"{}\": {}", required, Shown(wheel)));
        // As in the window, the wheel pinches only while no finger is down.
        if (!down.empty()) Fail(fmt::format("the wheel turns while touch {} is down", down.begin()->first));
        ScriptedWheel result;
        result.pointer = {Number(wheel["x"], "the wheel's \"x\""), Number(wheel["y"], "the wheel's \"y\"")};
        result.notches = Number(wheel["notches"], "the wheel's \"notches\"");
        // Compared after the conversion to float, so a number too small for float, such as 1e-50,
        // is refused as 0 too.
        if (result.notches == 0.0f) Fail("the wheel's \"notches\" must not be 0");
        return result;
    }

    // Takes each touch through the same steps: find its phase, check that against `down`, work out
    // the delta, then update `down`. With touch 0 at (10, 20) from an earlier line, an entry at
    // (15, 20) without a phase becomes Moved with delta (5, 0); the same place again on the next
    // line gives Stationary and (0, 0).
    void ReadTouches(const json& touches, DownTouches& down, ScriptedFrame& frame) const {
        if (!touches.is_array()) Fail("\"touches\" must be a list of touches, got " + Shown(touches));
        // `down` alone would miss a repeated id: once a touch has ended it is gone from the map,
        // and a second entry in the same line would pass as a new Began.
        std::unordered_set<int> inThisFrame;
        for (const json& entry : touches) {
            if (!entry.is_object()) Fail("a touch must be {\"id\": 0, \"x\": .., \"y\": .., \"phase\": ..}, got " + Shown(entry));
            CheckKeys(entry, "a touch", {"id", "x", "y", "phase", "dx", "dy"});
            for (const char* required : {"id", "x", "y"})
                if (!entry.contains(required)) Fail(fmt::format("a touch is missing \"{}\": {}", required, Shown(entry)));
            ScriptedTouch touch;
            touch.id = Integer(entry["id"], "a touch's \"id\"", 0);
            touch.position = {Number(entry["x"], "a touch's \"x\""), Number(entry["y"], "a touch's \"y\"")};
            if (!inThisFrame.insert(touch.id).second)
                Fail(fmt::format("touch {} is given twice in one frame", touch.id));

            auto previous = down.find(touch.id);
            const bool isDown = previous != down.end();
            if (entry.contains("phase")) {
                const json& name = entry["phase"];
                const std::optional<TouchPhase> phase =
                    name.is_string() ? ParseTouchPhase(name.get<std::string>()) : std::nullopt;
                if (!phase) Fail(fmt::format("unknown touch phase {} (known: {})", Shown(name), PhaseNames()));
                touch.phase = *phase;
            } else if (!isDown) {
                touch.phase = TouchPhase::Began;
            } else {
                // Ended and Canceled are never inferred. A touch left out of a line stays in
                // `down` until a line names its end.
                touch.phase = previous->second == touch.position ? TouchPhase::Stationary : TouchPhase::Moved;
            }
            // These three checks can fail only for a written phase, as the inferred ones agree
            // with `down` already. Moved without a change of position is accepted.
            if (touch.phase == TouchPhase::Began && isDown)
                Fail(fmt::format("touch {} began but is already down; end or cancel it first", touch.id));
            if (touch.phase != TouchPhase::Began && !isDown)
                Fail(fmt::format("touch {} is {} but is not down; a touch starts with Began", touch.id,
                                 TouchPhaseName(touch.phase)));
            if (touch.phase == TouchPhase::Stationary && previous->second != touch.position)
                Fail(fmt::format("touch {} is Stationary but went from {} to {}; write Moved", touch.id,
                                 Shown(previous->second), Shown(touch.position)));

            if (entry.contains("dx") != entry.contains("dy")) Fail("give a touch both \"dx\" and \"dy\", or neither");
            // A written delta wins over the distance from the last position; a touch that begins
            // without one keeps a delta of zero.
            if (entry.contains("dx"))
                touch.delta = {Number(entry["dx"], "a touch's \"dx\""), Number(entry["dy"], "a touch's \"dy\"")};
            else if (isDown)
                touch.delta = touch.position - previous->second;

            // Comes last because the checks and the delta need the old position. The checks also
            // guarantee that `previous` points at an entry in the two branches that use it.
            if (touch.phase == TouchPhase::Began)
                down.emplace(touch.id, touch.position);
            else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
                down.erase(previous);
            else
                previous->second = touch.position;
            frame.touches.push_back(touch);
        }
    }

    std::vector<Key> ReadKeys(const json& keys) const {
        if (!keys.is_array()) Fail("\"keys\" must be a list of key names, got " + Shown(keys));
        std::vector<Key> result;
        for (const json& name : keys) {
            const std::optional<Key> key = name.is_string() ? ParseKey(name.get<std::string>()) : std::nullopt;
            if (!key) Fail(fmt::format("unknown key {} (known: {})", Shown(name), KnownKeyNames()));
            result.push_back(*key);
        }
        return result;
    }

    // Checks the values but not whether the axes exist, since the project's axes are not known
    // here; ScriptedInput looks the names up when it is built.
    std::vector<std::pair<std::string, float>> ReadAxes(const json& axes) const {
        if (!axes.is_object()) Fail("\"axes\" must be an object {\"Horizontal\": -1}, got " + Shown(axes));
        std::vector<std::pair<std::string, float>> result;
        for (const auto& [name, value] : axes.items()) {
            const float number = Number(value, fmt::format("axis \"{}\"", name));
            if (number < -1.0f || number > 1.0f) Fail(fmt::format("axis \"{}\" must be from -1 to 1, got {}", name, number));
            result.emplace_back(name, number);
        }
        return result;
    }

    // A reference, so the reader must not outlive the string; Parse makes a new reader for each
    // line it reads.
    const std::string& _source;
    int _line;
};

// Files are opened in binary and cut at '\n', so lines ending in "\r\n" still carry the '\r' here.
// Without it, an empty line of such a file counts as blank.
std::string WithoutTrailingReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

// The base class is initialized before the members, so the message is built from `source` before
// it is moved away.
InputScriptError::InputScriptError(std::string source, int line, const std::string& problem)
    : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", source, line, problem) : source + ": " + problem),
      _source(std::move(source)),
      _line(line) {}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputScriptError(file.string(), 0, std::string("cannot open the input script: ") + std::strerror(errno));
    // Read through the stream itself: a failing read then marks it bad, where copying its buffer
    // out would stop as quietly as at the end of the file.
    std::string text;
    // The last chunk is usually short: read reports failure, but gcount still says how many bytes
    // came, so they are appended. The next round gets none and ends the loop.
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        throw InputScriptError(file.string(), 0, std::string("cannot read the input script: ") + std::strerror(errno));
    return Parse(text, file.string());
}

InputScript InputScript::Parse(std::string_view text, std::string sourceName) {
    InputScript script;
    script._sourceName = std::move(sourceName);
    DownTouches down;
    int lineNumber = 0;
    std::size_t start = 0;
    // A last line without '\n' ends at text.size(), and start = end + 1 then passes the size and
    // stops the loop. For "a\n" the second round starts at 2, equal to the size, and sees one
    // blank line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = WithoutTrailingReturn(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank lines are skipped, so errors give the line number an editor shows.
        ++lineNumber;
        if (line.find_first_not_of(" \t") == std::string::npos) continue;

        const LineReader reader(script._sourceName, lineNumber);
        std::string error;
        std::optional<json> parsed = TryParseJson(line, error);
        if (!parsed) reader.Fail(error);
        const json& root = *parsed;
        // The first line is compared with 0, which any frame number passes, as Integer requires at
        // least 1.
        const int previousFrame = script._frames.empty() ? 0 : script._frames.back().frame;
        script._frames.push_back(reader.Frame(root, previousFrame, down));
    }
    return script;
}

}  // namespace Engine
