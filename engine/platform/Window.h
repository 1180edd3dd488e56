#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"

struct SDL_Window;

namespace Engine {

/// Raised when no window or no OpenGL 3.3 core context can be made; the message says why.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How to open the window.
struct WindowSettings {
    /// Size in window units (points); the drawable may have more pixels on a high-DPI screen.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Render without a display through SDL's offscreen video driver (EGL); nothing is shown.
    bool offscreen = false;
    /// Wait for the display's refresh on swap. Ignored offscreen, where there is no display.
    bool vsync = true;
    std::string title = "Railhold";
};

/// The game's one window and its OpenGL 3.3 core context, current on the thread that opened it.
/// Offscreen windows take the same path through SDL's offscreen driver, so screenshots without a
/// display show what a player would see. Only one Window may be open at a time; destroy every
/// GL user (the Renderer) before the Window.
class Window {
public:
    /// Opens the window and makes its GL context current. A requested size larger than the
    /// screen is scaled down to fit, keeping its aspect. Throws WindowError.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Size of the GL drawable in pixels.
    glm::ivec2 GetDrawableSize() const;
    /// Size of the window in window units (equal to pixels unless the screen is high-DPI).
    glm::ivec2 GetSize() const;
    /// Shows the frame just rendered.
    void SwapBuffers();

    /// Switches between a window and full screen on the current display (desktop resolution).
    /// Where a window manager runs, it is asked to; on an X display without one (a bare Xvfb, a
    /// kiosk) nobody would answer, so the window itself loses its border and covers the display,
    /// and SDL's sizes stay the window's real ones.
    void SetFullscreen(bool fullscreen);
    /// Flips full screen on or off.
    void ToggleFullscreen();
    /// Whether the window covers the screen.
    bool IsFullscreen() const;
    /// Whether nothing is shown: asked for, or SDL found no display and fell back to its offscreen driver.
    bool IsOffscreen() const;
    /// Refresh rate of the display the window is on, in Hz; 60 when the display does not say.
    int GetRefreshRate() const;
    /// Name of the SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string GetVideoDriver() const;

    /// Appends every event that arrived since the last call to `events` (which it does not clear),
    /// and a WindowResized whenever the drawable's size differs from the last call's.
    void PollEvents(std::vector<PlatformEvent>& events);

private:
    Window(SDL_Window* window, void* context, bool offscreenHint);
    // Converts an SDL window-unit position (origin top-left) to drawable pixels (origin bottom-left).
    glm::vec2 ToDrawablePixels(float x, float y) const;

    SDL_Window* _window;
    void* _context;
    // Whether Open() forced the offscreen driver, a process-wide hint to take back on close.
    bool _offscreenHint;
    // The drawable size the last PollEvents saw, to notice a change no event announced.
    glm::ivec2 _lastDrawableSize;
    // Full screen made by hand, without a window manager, and the window's place to go back to.
    bool _coversDisplay = false;
    glm::ivec2 _windowedPosition{0}, _windowedSize{0};
};

}  // namespace Engine
