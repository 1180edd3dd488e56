#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputServer.h"
#include "engine/input/WheelPinch.h"

namespace Engine {

/// Input replayed from a script (`--input FILE`): in the input phase of each frame it gives
/// exactly what the script's line for that frame (Time::FrameCount()) says, so a test or a bug
/// report plays a person's input again frame for frame. Taps are found in the scripted touches
/// as they are in live ones, and the script may add taps of its own. With an empty script it is
/// the input of a run nobody watches. Joins `runtime`'s input phase and becomes its InputServer;
/// make it before the first frame and destroy it before the runtime.
class ScriptedInput final : public InputServer, public FrameSystem {
public:
    /// Throws InputScriptError, naming the line, if the script sets an axis not in `axes`.
    ScriptedInput(Runtime& runtime, InputScript script, glm::ivec2 screenSize, std::vector<InputAxis> axes);
    ~ScriptedInput() override;

    void RunPhase(FramePhase phase) override;
    /// Whether every line of the script has been played.
    bool IsFinished() const { return _next == _script.GetFrames().size(); }

private:
    void Play(const ScriptedFrame& frame, double now);

    Runtime& _runtime;
    InputScript _script;
    std::size_t _next = 0;                          // next line to play
    std::vector<std::optional<float>> _axisValues;  // scripted axis values, parallel to GetAxes()
    WheelPinch _pinch;
};

}  // namespace Engine
