/*
 * Opens the window, builds the renderer that draws into it, and ties both to the runtime's render
 * phase. Join must come before the first draw, since Draw reads the scenes through the runtime
 * pointer stored there. In a window each render phase draws and swaps; offscreen a phase draws
 * only after DrawNextFrame has raised a flag, which the phase then lowers. The drawn flag set by
 * Draw decides whether a screenshot needs a fresh picture and whether there are stats to hand out.
 */
#include "app/Presentation.h"

#include <cstdlib>
#include <string_view>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"

namespace App {
namespace {

// SDL falls back to its offscreen driver when it finds no display: a window nobody sees is
// refused then, unless the offscreen driver was asked for (a timed run drawn without a display).
bool OffscreenAskedFor() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The whole value must match; an unset variable gives null and counts as not asked for.
    return driver && std::string_view(driver) == "offscreen";
}

}  // namespace

Presentation::Presentation(const PresentationSettings& settings) : _drawEveryFrame(!settings.offscreen) {
    Engine::WindowSettings window;
    window.width = settings.width;
    window.height = settings.height;
    window.fullscreen = settings.fullscreen && !settings.offscreen;
    window.offscreen = settings.offscreen;
    _window = Engine::Window::Open(window);
    if (!settings.offscreen && _window->IsOffscreen() && !OffscreenAskedFor())
        throw Engine::WindowError("no display to open a window on (SDL video driver \"" +
                                  _window->GetVideoDriver() +
                                  "\"); run with --headless, and --screenshot PATH.png to see a frame");
    Engine::RendererSettings renderer;
    if (!settings.fontFile.empty()) renderer.fontPath = settings.fontFile;
    _renderer = std::make_unique<Engine::SceneRenderer>(renderer, _renderFaults);
}

Presentation::~Presentation() {
    // Null when Join never ran, so there is nothing to take out of the runtime.
    if (_runtime) _runtime->RemoveSystem(this);
}

void Presentation::Join(Engine::Runtime& runtime) {
    _runtime = &runtime;
    _runtime->AddSystem(Engine::FramePhase::Render, this);
}

std::span<const Engine::PlatformEvent> Presentation::PollEvents() {
    _events.clear();
    _window->PollEvents(_events);
    for (const Engine::PlatformEvent& event : _events) {
        if (event.type == Engine::PlatformEventType::Quit) _quitRequested = true;
        // Only a first press acts: a held F11 sends repeats, each of which would toggle the mode
        // again. Skipped events stay in the returned list.
        if (event.type != Engine::PlatformEventType::KeyDown || event.repeat) continue;
        if (event.key == Engine::Key::Escape) _quitRequested = true;
        if (event.key == Engine::Key::F11) _window->ToggleFullscreen();
    }
    return _events;
}

glm::ivec2 Presentation::GetDrawableSize() const { return _window->GetDrawableSize(); }

int Presentation::GetRefreshRate() const { return _window->GetRefreshRate(); }

void Presentation::RunPhase(Engine::FramePhase phase) {
    if (phase != Engine::FramePhase::Render || !(_drawEveryFrame || _drawNext)) return;
    // Lowered before drawing, so one request gives one picture.
    _drawNext = false;
    Draw();
    if (_drawEveryFrame) _window->SwapBuffers();
}

void Presentation::Draw() {
    _renderer->Render(*_runtime, _window->GetDrawableSize());
    _drawn = true;
}

void Presentation::SaveScreenshot(const std::string& path) {
    if (!_drawn) Draw();
    _renderer->SaveScreenshot(path);
}

const Engine::FrameStats* Presentation::GetLastFrameStats() const {
    return _drawn ? &_renderer->GetFrameStats() : nullptr;
}

}  // namespace App
