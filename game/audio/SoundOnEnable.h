#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::Audio {

/// A sound each time its object is switched on again, as a pooled effect is when it is taken
/// from its pool; not when the object first comes into being (a pool filling up is silent).
class SoundOnEnable final : public Engine::Component {
    RH_COMPONENT(SoundOnEnable)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _sound, Engine::FieldRange::SoundName());
    }

protected:
    void Awake() override { _firstEnable = true; }
    void OnEnable() override;

private:
    std::string _sound = "cannon_explosion";
    bool _firstEnable = true;
};

}  // namespace _Game::Audio
