#pragma once
#include <cstdint>

#include "engine/haptics/Haptics.h"

struct _SDL_GameController;

namespace Engine {

/// How hard and how long each impact rumbles: low- and high-frequency motor strength (0 to 1)
/// and milliseconds.
struct RumbleStrength {
    float lowFrequency;
    float highFrequency;
    uint32_t milliseconds;
};

struct RumbleSettings {
    RumbleStrength light{0.15f, 0.35f, 40};
    RumbleStrength medium{0.4f, 0.6f, 80};
    RumbleStrength heavy{0.8f, 1.0f, 140};
};

/// Haptics through SDL's game-controller rumble: the first attached controller that can rumble
/// plays each impact; with none attached nothing happens.
class ControllerRumble final : public HapticsServer {
public:
    explicit ControllerRumble(RumbleSettings settings = {});
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    /// Whether a controller is open now.
    bool HasController() const { return _controller != nullptr; }

private:
    void Play(HapticImpact impact) override;
    /// Opens the first attached controller if none is open (controllers come and go).
    void FindController();

    RumbleSettings _settings;
    bool _initialised = false;
    _SDL_GameController* _controller = nullptr;
};

}  // namespace Engine
