#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FaultStream.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/render/FrameStats.h"

namespace Engine {
class SceneRenderer;
class Window;
}  // namespace Engine

namespace App {

/// How the game is shown.
struct PresentationSettings {
    /// Window units (the offscreen picture's pixels).
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Draw through SDL's offscreen driver: nothing is shown, screenshots still are what a player sees.
    bool offscreen = false;
    /// The font text is drawn with.
    std::string fontFile;
};

/// The window the game is shown in (or an offscreen one) and the scene renderer that draws the
/// loaded scenes into it in the render phase of the runtime it joins. In a window it draws and
/// shows every frame; offscreen it draws only the frames it is asked to, since headless runs want
/// speed. Destroy it before the runtime it joined.
class Presentation final : public Engine::FrameSystem {
public:
    /// Opens the window and makes the renderer. Throws WindowError, RenderError or FontError.
    explicit Presentation(const PresentationSettings& settings);
    ~Presentation() override;
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    /// Draws `runtime`'s scenes in its render phase from now on. Once only.
    void Join(Engine::Runtime& runtime);

    /// Takes the window's events since the last call and acts on those that are the window's own
    /// business: F11 toggles full screen; Esc and closing the window ask to quit. Every event is
    /// returned, for the input server; the span lasts until the next call.
    std::span<const Engine::PlatformEvent> PollEvents();
    /// Whether the player asked to quit (Esc or closing the window).
    bool IsQuitRequested() const { return _quitRequested; }
    /// Size of the drawable in pixels: the screen the input's positions refer to.
    glm::ivec2 GetDrawableSize() const;
    /// The display's refresh rate in Hz (60 when it does not say).
    int GetRefreshRate() const;

    /// Offscreen: draws the coming frame's render phase (the others are skipped).
    void DrawNextFrame() { _drawNext = true; }
    /// Writes the last drawn frame as a PNG, drawing the current state first if no frame was
    /// drawn yet. Throws PngError.
    void SaveScreenshot(const std::string& path);
    /// What the last drawn frame sent to the GPU, or nullptr when no frame was drawn.
    const Engine::FrameStats* GetLastFrameStats() const;

    void RunPhase(Engine::FramePhase phase) override;

private:
    void Draw();

    Engine::Runtime* _runtime = nullptr;
    std::unique_ptr<Engine::Window> _window;
    // What the renderer says is the developer's: it outlives the renderer.
    Engine::FaultStream _renderFaults{Engine::FaultKind::Scene, Engine::LogLevel::Error};
    std::unique_ptr<Engine::SceneRenderer> _renderer;  // after the window: destroyed before it
    std::vector<Engine::PlatformEvent> _events;
    bool _drawEveryFrame;
    bool _drawNext = false;
    bool _drawn = false;
    bool _quitRequested = false;
};

}  // namespace App
