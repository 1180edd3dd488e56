#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputAxis.h"
#include "engine/input/KeyNames.h"
#include "engine/input/TapDetector.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/platform/PlatformEvent.h"

namespace Engine {

/// This frame's input as game code reads it: touches with phases, mouse buttons and pointer,
/// keys and named axes, taps for the interface, and the screen size. An input source (SdlInput
/// from the window, ScriptedInput from a file) fills it once a frame in the input phase, so the
/// answers hold still for the whole frame. Make it reachable with
/// runtime.SetServer<InputServer>(&source); game code reads it through Input.
///
/// Where fingers are used, the first finger down also drives the left mouse button and the
/// pointer, as a phone does, so code that reads the mouse works with a touch screen and with
/// replayed touches.
class InputServer {
public:
    virtual ~InputServer() = default;
    InputServer(const InputServer&) = delete;
    InputServer& operator=(const InputServer&) = delete;

    /// Number of touches this frame, including those that ended this frame.
    int GetTouchCount() const { return _touches.Count(); }
    /// Touch `index` (0 to GetTouchCount() - 1) in the order they began; throws std::out_of_range.
    Touch GetTouch(int index) const;

    /// Whether the button is held.
    bool GetMouseButton(MouseButton button) const { return Button(button).held; }
    /// Whether the button went down this frame.
    bool GetMouseButtonDown(MouseButton button) const { return Button(button).down; }
    /// Whether the button went up this frame.
    bool GetMouseButtonUp(MouseButton button) const { return Button(button).up; }
    /// Pointer position in screen pixels, origin bottom-left.
    Vector2 GetMousePosition() const { return _mousePosition; }

    /// The named axis, -1 to 1; an axis the project does not define reads 0 and is logged once.
    float GetAxis(std::string_view name) const;
    /// Whether the key is held.
    bool GetKey(Key key) const { return _keys[Index(key)].held; }
    /// Whether the key went down this frame (keyboard repeats do not count).
    bool GetKeyDown(Key key) const { return _keys[Index(key)].down; }
    /// Whether the key went up this frame.
    bool GetKeyUp(Key key) const { return _keys[Index(key)].up; }

    /// Screen width in pixels.
    int GetScreenWidth() const { return _screenSize.x; }
    /// Screen height in pixels.
    int GetScreenHeight() const { return _screenSize.y; }

    /// Screen positions of this frame's taps (quick touches that barely moved), for the
    /// interface's event system.
    std::span<const Vector2> GetTaps() const { return _taps; }
    /// The axes this server answers for.
    const std::vector<InputAxis>& GetAxes() const { return _axes; }

    /// A tap made by a program at the screen (the built-in player) this frame, on top of what the
    /// source gave. Call it in the input phase after the source has filled the frame.
    void InjectTap(Vector2 position) { _taps.push_back(position); }
    /// A finger a program puts down at `position` and holds; it shows as a touch like any other
    /// from this frame on, until EndInjectedTouch or the source takes every touch away. Returns
    /// its finger id.
    int BeginInjectedTouch(Vector2 position);
    /// Lifts a finger put down by BeginInjectedTouch, where it is.
    void EndInjectedTouch(int fingerId);

protected:
    InputServer(std::vector<InputAxis> axes, glm::ivec2 screenSize);

    /// Starts a frame: clears this frame's presses, releases and taps and moves the touches on.
    void BeginFrame();
    /// Finishes a frame at real time `now`: finds taps, lets the first finger drive the mouse and
    /// works out the axes from the keys held.
    void EndFrame(double now);

    TouchTracker& Touches() { return _touches; }
    void PressMouse(MouseButton button);
    void ReleaseMouse(MouseButton button);
    void SetMousePosition(Vector2 position) { _mousePosition = position; }
    void SetKey(Key key, bool held);
    void AddTap(Vector2 position) { _taps.push_back(position); }
    glm::ivec2 GetScreenSize() const { return _screenSize; }
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }
    /// Index of the axis in GetAxes(), or -1.
    int FindAxis(std::string_view name) const;
    /// Overrides the value EndFrame worked out for axis `index`, for this frame.
    void SetAxisValue(int index, float value) { _axisValues[static_cast<std::size_t>(index)] = value; }

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    const ButtonState& Button(MouseButton button) const { return _buttons[static_cast<std::size_t>(button)]; }
    static void Press(ButtonState& state);
    static void Release(ButtonState& state);
    void FollowFirstFinger();

    std::vector<InputAxis> _axes;
    std::vector<float> _axisValues;  // parallel to _axes, this frame
    mutable std::vector<std::string> _unknownAxesLogged;
    TouchTracker _touches;
    TapDetector _tapDetector;
    std::vector<Vector2> _taps;
    std::array<ButtonState, 3> _buttons{};
    std::array<ButtonState, kKeyCount> _keys{};
    Vector2 _mousePosition{0.0f};
    int _firstFinger = -1;  // finger id driving the left mouse button, or -1
    glm::ivec2 _screenSize{0};
};

}  // namespace Engine
