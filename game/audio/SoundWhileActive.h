#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::Audio {

/// A continuous sound (the laser's hum) for as long as its object is active: the sound is played
/// again every `_interval` real seconds, overlapping its own tail so that no gap is heard. Like
/// every game sound it stops while the game is paused.
class SoundWhileActive final : public Engine::Component {
    RH_COMPONENT(SoundWhileActive)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _sound, Engine::FieldRange::SoundName());
        RH_FIELD(v, _interval, 0);
    }

protected:
    void OnEnable() override { _untilNext = 0.0f; }
    void Update() override;

private:
    std::string _sound = "laser_hum";
    float _interval = 0.45f;
    float _untilNext = 0.0f;
};

}  // namespace _Game::Audio
