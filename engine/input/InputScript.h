#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "engine/platform/PlatformEvent.h"

namespace Engine {

/// A line of an input script that cannot be used; the message starts with "file:line: ".
class InputScriptError : public std::runtime_error {
public:
    /// `line` 0 means the file as a whole (it could not be read).
    InputScriptError(std::string source, int line, const std::string& problem);
    const std::string& GetSource() const { return _source; }
    int GetLine() const { return _line; }

private:
    std::string _source;
    int _line;
};

/// One touch of a scripted frame, with its phase and delta worked out.
struct ScriptedTouch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
};

/// A turn of the mouse wheel with the pointer at `pointer`.
struct ScriptedWheel {
    Vector2 pointer{0.0f};
    float notches = 0.0f;  ///< Positive away from the user.
};

/// What one line of a script says about its frame. Keys, axes and screen size hold from this
/// frame on when given; touches hold until they end; taps are for this frame only.
struct ScriptedFrame {
    int frame = 0;
    int line = 0;
    std::vector<ScriptedTouch> touches;
    std::vector<Vector2> taps;
    std::optional<ScriptedWheel> wheel;
    std::optional<std::vector<Key>> keys;
    std::optional<std::vector<std::pair<std::string, float>>> axes;
    std::optional<glm::ivec2> screen;
};

/// Input recorded or written by hand, one JSON object per line, by frame (engine/input/FORMAT.md).
/// Every line is checked on load, touches across lines too, so a bad script fails before the
/// first frame runs.
class InputScript {
public:
    /// Reads the script in `file`; throws InputScriptError.
    static InputScript Load(const std::filesystem::path& file);
    /// Reads a script from `text`; `sourceName` names it in errors. Throws InputScriptError.
    static InputScript Parse(std::string_view text, std::string sourceName);

    const std::string& GetSourceName() const { return _sourceName; }
    /// The frames the script mentions, in increasing frame order.
    const std::vector<ScriptedFrame>& GetFrames() const { return _frames; }

private:
    std::string _sourceName;
    std::vector<ScriptedFrame> _frames;
};

}  // namespace Engine
