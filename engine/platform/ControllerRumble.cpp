/*
 * Plays haptic impacts on one SDL game controller, looked up again at each impact so that pads can
 * come and go between them.
 */
#include "engine/platform/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

ControllerRumble::ControllerRumble(RumbleSettings settings) : _settings(settings) {
    // Remembered so that the destructor quits only a subsystem this object started.
    _initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

ControllerRumble::~ControllerRumble() {
    if (_controller) SDL_GameControllerClose(_controller);
    if (_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::FindController() {
    if (_controller && SDL_GameControllerGetAttached(_controller)) return;
    // A handle whose pad was unplugged must be closed before another is opened.
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    SDL_GameControllerUpdate();
    // A failed open leaves the pointer null, so the search goes on to the next device.
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i)
        if (SDL_IsGameController(i)) _controller = SDL_GameControllerOpen(i);
}

void ControllerRumble::Play(HapticImpact impact) {
    if (!_initialised) return;
    FindController();
    if (!_controller) return;
    const RumbleStrength& s = impact == HapticImpact::Light   ? _settings.light
                              : impact == HapticImpact::Heavy ? _settings.heavy
                                                              : _settings.medium;
    // Clamping keeps the product within 16 bits; the fraction is dropped, so 0.15 gives 9830.
    auto motor = [](float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF); };
    // A new impact cuts off one still rumbling.
    SDL_GameControllerRumble(_controller, motor(s.lowFrequency), motor(s.highFrequency), s.milliseconds);
}

}  // namespace Engine
