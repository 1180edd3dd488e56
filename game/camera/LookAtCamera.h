#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/graphics/Camera.h"

namespace _Game::Player {

/// Keeps its object turned toward the main camera (world labels such as the reward text), so it
/// reads the right way wherever the player pans or zooms.
class LookAtCamera final : public Engine::Component {
    RH_COMPONENT(LookAtCamera)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _camera);
        RH_FIELD(v, _offset, Engine::FieldRange::Any());
    }

protected:
    void Start() override { _camera = Engine::Camera::Main(); }
    /// After the frame's tweens, so it faces the camera where the camera ends the frame.
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    float _offset = 0.0f;  // kept for designers' scenes; the facing does not use it
};

}  // namespace _Game::Player
