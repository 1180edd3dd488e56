#include "engine/input/ScriptedInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/Fault.h"

namespace Engine {

namespace {
// The lowest finger id that, with the one after it, no touch of the script uses: the wheel's two
// fingers take them, and meet none of the script's. A script may use any id up to INT_MAX, so
// the search looks for a gap instead of counting past the largest id.
int FirstPairTheScriptLeavesFree(const InputScript& script) {
    std::vector<int> used;
    for (const ScriptedFrame& frame : script.GetFrames())
        for (const ScriptedTouch& touch : frame.touches) used.push_back(touch.id);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // Every id below `first` is used or too close to one; ids come in increasing order from it.
    int first = 0;
    for (const int id : used) {
        if (id - first >= 2) break;  // first and first + 1 are free
        // To reach INT_MAX here the script would need two billion touches.
        first = id + 1;
    }
    return first;
}
}  // namespace

ScriptedInput::ScriptedInput(Runtime& runtime, InputScript script, glm::ivec2 screenSize,
                             std::vector<InputAxis> axes)
    : InputServer(std::move(axes), screenSize),
      _runtime(runtime),
      _script(std::move(script)),
      _pinch(FirstPairTheScriptLeavesFree(_script)) {
    _axisValues.resize(GetAxes().size());
    for (const ScriptedFrame& frame : _script.GetFrames()) {
        if (!frame.axes) continue;
        for (const auto& [name, value] : *frame.axes) {
            if (FindAxis(name) >= 0) continue;
            std::string known;
            for (const InputAxis& axis : GetAxes()) known += (known.empty() ? "" : ", ") + axis.name;
            throw InputScriptError(_script.GetSourceName(), frame.line,
                                   fmt::format("axis \"{}\" is not set up (the project has: {})", name,
                                               known.empty() ? "no axes" : known));
        }
    }
    _runtime.AddSystem(FramePhase::Input, this);
    _runtime.SetServer<InputServer>(this);
}

ScriptedInput::~ScriptedInput() {
    _runtime.RemoveSystem(this);
    if (_runtime.GetServer<InputServer>() == this) _runtime.SetServer<InputServer>(nullptr);
}

void ScriptedInput::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    const Clock& clock = _runtime.GetClock();
    BeginFrame();
    const std::vector<ScriptedFrame>& frames = _script.GetFrames();
    if (_next < frames.size() && frames[_next].frame < clock.frameCount) {
        // Lines of frames already gone cannot be played as they were; skip them, loudly.
        const std::size_t first = _next;
        while (_next < frames.size() && frames[_next].frame < clock.frameCount) ++_next;
        Fault::Player(fmt::format("{}: lines {} to {} are for frames before frame {} and were skipped",
                                  _script.GetSourceName(), frames[first].line, frames[_next - 1].line,
                                  clock.frameCount),
                      LogLevel::Error);
    }
    if (_next < frames.size() && frames[_next].frame == clock.frameCount)
        Play(frames[_next++], clock.realTime);
    _pinch.Update(Touches(), GetMousePosition(), GetScreenSize(), clock.realTime);
    EndFrame(clock.realTime);
    for (std::size_t i = 0; i < _axisValues.size(); ++i)
        if (_axisValues[i]) SetAxisValue(static_cast<int>(i), *_axisValues[i]);
}

void ScriptedInput::Play(const ScriptedFrame& frame, double now) {
    if (frame.screen) SetScreenSize(*frame.screen);
    TouchTracker& touches = Touches();
    // A finger put down takes over from the wheel's pinch, as in the window.
    for (const ScriptedTouch& touch : frame.touches)
        if (touch.phase == TouchPhase::Began) _pinch.Stop(touches);
    for (const ScriptedTouch& touch : frame.touches)
        touches.Report(touch.id, touch.phase, touch.position, touch.delta, TouchSource::Finger);
    for (Vector2 tap : frame.taps) AddTap(tap);
    if (frame.wheel) {
        SetMousePosition(frame.wheel->pointer);
        _pinch.Turn(frame.wheel->notches, now);
    }
    if (frame.keys) {
        for (int k = 0; k < kKeyCount; ++k) {
            const Key key = static_cast<Key>(k);
            SetKey(key, std::find(frame.keys->begin(), frame.keys->end(), key) != frame.keys->end());
        }
    }
    if (frame.axes) {
        std::fill(_axisValues.begin(), _axisValues.end(), std::nullopt);
        for (const auto& [name, value] : *frame.axes)
            _axisValues[static_cast<std::size_t>(FindAxis(name))] = value;
    }
}

}  // namespace Engine
