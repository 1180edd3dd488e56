#include "engine/platform/Window.h"

#include <algorithm>
#include <optional>
#include <string_view>

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>

#include <glm/common.hpp>

namespace Engine {
namespace {

std::string SdlFailure(const std::string& what) { return what + ": " + SDL_GetError(); }

// Whether a window manager runs on the window's X display: one owns the display's "WM_S0"
// selection. Asked through the X library SDL itself loaded, so nothing more is linked; any
// other system, or an answer that cannot be had, counts as managed.
bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    static void* const xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return true;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetSelectionOwner = ::Window (*)(Display*, Atom);
    const auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
    const auto owner = reinterpret_cast<GetSelectionOwner>(SDL_LoadFunction(xlib, "XGetSelectionOwner"));
    if (!intern || !owner) return true;
    return owner(info.info.x11.display, intern(info.info.x11.display, "WM_S0", False)) != None;
#else
    (void)window;
    return true;
#endif
}

// The physical key positions the game uses, whatever the keyboard layout prints on them.
std::optional<Key> ToKey(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_M:
            return Key::M;
        default:
            return std::nullopt;
    }
}

std::optional<MouseButton> ToMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        default:
            return std::nullopt;
    }
}

// Shrinks a requested window size that does not fit the screen, keeping its aspect, so the
// portrait default still opens whole on a landscape laptop screen.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Leave room for the title bar, which the usable bounds do not count.
    const float scale = std::min(usable.w / float(width), 0.92f * usable.h / float(height));
    if (scale >= 1.0f) return;
    width = std::max(1, int(width * scale));
    height = std::max(1, int(height * scale));
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (settings.width <= 0 || settings.height <= 0)
        throw WindowError("window size must be positive, got " + std::to_string(settings.width) + "x" +
                          std::to_string(settings.height));
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // Offscreen is this process's choice, so it overrides whatever SDL_VIDEODRIVER says.
    if (settings.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string message = SdlFailure("cannot start SDL video");
        if (settings.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        throw WindowError(message);
    }
    // Undoes everything above if a later step fails.
    auto fail = [&](const std::string& what, SDL_Window* window) -> std::unique_ptr<Window> {
        const std::string message = SdlFailure(what);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (settings.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        throw WindowError(message);
    };

    // The renderer draws into its own multisampled framebuffer and copies the result here, so
    // the window needs neither depth nor multisampling.
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const char* const contextName = "WebGL 2";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    const char* const contextName = "OpenGL 3.3 core";
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    int width = settings.width, height = settings.height;
    // A window that starts full screen opens as a window first, the size it goes back to, and
    // then covers the screen as F11 would make it: the same way whether a window manager runs.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The offscreen driver's pretend display says nothing about the size wanted.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::string_view(driver) == "offscreen";
    if (!offscreen) FitToDisplay(width, height);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) return fail("cannot open a window", nullptr);
    // Dragging the window down to nothing would leave no drawable; a smaller request still holds.
    SDL_SetWindowMinimumSize(window, std::min(width, 135), std::min(height, 240));
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return fail(std::string("cannot create an ") + contextName + " context", window);
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        SDL_GL_DeleteContext(context);
        return fail("cannot make the OpenGL context current", window);
    }
    if (offscreen || !settings.vsync) {
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0) {  // adaptive vsync where offered
        SDL_GL_SetSwapInterval(1);
    }
    std::unique_ptr<Window> opened(new Window(window, context, settings.offscreen));
    if (settings.fullscreen) opened->SetFullscreen(true);
    return opened;
}

Window::Window(SDL_Window* window, void* context, bool offscreenHint)
    : _window(window), _context(context), _offscreenHint(offscreenHint), _lastDrawableSize(GetDrawableSize()) {}

Window::~Window() {
    SDL_GL_MakeCurrent(_window, nullptr);
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (_offscreenHint) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

glm::ivec2 Window::GetDrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::GetSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (_coversDisplay) {
        SDL_SetWindowBordered(_window, SDL_TRUE);
        SDL_SetWindowSize(_window, _windowedSize.x, _windowedSize.y);
        SDL_SetWindowPosition(_window, _windowedPosition.x, _windowedPosition.y);
        _coversDisplay = false;
        return;
    }
    SDL_Rect display;
    if (fullscreen && !HasWindowManager(_window) &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(_window), &display) == 0) {
        // SDL would mark the window full screen and report the display's size while nobody
        // resizes it: the frame would be drawn for a screen the window does not cover.
        SDL_GetWindowPosition(_window, &_windowedPosition.x, &_windowedPosition.y);
        SDL_GetWindowSize(_window, &_windowedSize.x, &_windowedSize.y);
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, display.x, display.y);
        SDL_SetWindowSize(_window, display.w, display.h);
        _coversDisplay = true;
        return;
    }
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

bool Window::IsFullscreen() const {
    return _coversDisplay || (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool Window::IsOffscreen() const { return GetVideoDriver() == "offscreen"; }

int Window::GetRefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

std::string Window::GetVideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

glm::vec2 Window::ToDrawablePixels(float x, float y) const {
    const glm::vec2 size = GetSize();
    const glm::vec2 drawable = GetDrawableSize();
    const glm::vec2 scale = drawable / glm::max(size, glm::vec2(1.0f));
    // A window-unit position names a whole unit; report the centre of the pixels it covers.
    return {(x + 0.5f) * scale.x, drawable.y - (y + 0.5f) * scale.y};
}

void Window::PollEvents(std::vector<PlatformEvent>& events) {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        PlatformEvent event;
        switch (sdl.type) {
            case SDL_QUIT:
                event.type = PlatformEventType::Quit;
                break;
            case SDL_WINDOWEVENT:
                // A move to a screen of another density changes the pixels without a resize.
                if (sdl.window.event != SDL_WINDOWEVENT_SIZE_CHANGED &&
                    sdl.window.event != SDL_WINDOWEVENT_DISPLAY_CHANGED)
                    continue;
                event.type = PlatformEventType::WindowResized;
                event.size = GetDrawableSize();
                _lastDrawableSize = event.size;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const std::optional<Key> key = ToKey(sdl.key.keysym.scancode);
                if (!key) continue;
                event.type = sdl.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
                event.key = *key;
                event.repeat = sdl.key.repeat != 0;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // A touch screen also sends mouse events for its first finger; the finger events
                // already carry that touch.
                if (sdl.button.which == SDL_TOUCH_MOUSEID) continue;
                const std::optional<MouseButton> button = ToMouseButton(sdl.button.button);
                if (!button) continue;
                event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::MouseButtonDown
                                                             : PlatformEventType::MouseButtonUp;
                event.button = *button;
                event.position = ToDrawablePixels(float(sdl.button.x), float(sdl.button.y));
                break;
            }
            case SDL_MOUSEMOTION: {
                if (sdl.motion.which == SDL_TOUCH_MOUSEID) continue;
                event.type = PlatformEventType::MouseMotion;
                event.position = ToDrawablePixels(float(sdl.motion.x), float(sdl.motion.y));
                const glm::vec2 scale = glm::vec2(GetDrawableSize()) / glm::max(glm::vec2(GetSize()), 1.0f);
                event.delta = {sdl.motion.xrel * scale.x, -sdl.motion.yrel * scale.y};
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (sdl.wheel.which == SDL_TOUCH_MOUSEID) continue;
                event.type = PlatformEventType::MouseWheel;
                const float sign = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                event.delta = {sign * sdl.wheel.preciseX, sign * sdl.wheel.preciseY};
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                event.type = sdl.type == SDL_FINGERDOWN     ? PlatformEventType::FingerDown
                             : sdl.type == SDL_FINGERMOTION ? PlatformEventType::FingerMotion
                                                            : PlatformEventType::FingerUp;
                const glm::vec2 drawable = GetDrawableSize();
                event.fingerId = sdl.tfinger.fingerId;
                event.normalized = {sdl.tfinger.x, 1.0f - sdl.tfinger.y};
                event.position = event.normalized * drawable;
                event.delta = glm::vec2(sdl.tfinger.dx, -sdl.tfinger.dy) * drawable;
                break;
            }
            default:
                continue;
        }
        events.push_back(event);
    }
    // Without a window manager a switch to full screen may change the drawable with no event at
    // all: the drawable SDL answers now is the screen, whether or not an event said so.
    const glm::ivec2 drawable = GetDrawableSize();
    if (drawable != _lastDrawableSize) {
        _lastDrawableSize = drawable;
        PlatformEvent resized;
        resized.type = PlatformEventType::WindowResized;
        resized.size = drawable;
        events.push_back(resized);
    }
}

}  // namespace Engine
