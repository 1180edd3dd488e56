#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/graphics/Camera.h"

namespace _Game::Player {

/// Backs the main camera off stage by stage as tracks open: one designer position per number of
/// opened tracks, the stage reached kept under "CameraZoomIndex". The camera starts at the saved
/// stage without moving and glides to the next one each time a track is bought.
class CameraController final : public Engine::Component {
    RH_COMPONENT(CameraController)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _zoomOutPositions);
        RH_FIELD(v, _transitionDuration, 0);
    }

    /// The stage reached: an index into the zoom-out positions (0 with an empty list).
    int GetIndex() const { return _index; }
    const std::vector<Engine::Vector3>& GetZoomOutPositions() const { return _zoomOutPositions; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TrackManager_OnTrackAdded();

    std::vector<Engine::Vector3> _zoomOutPositions;
    float _transitionDuration = 0.5f;
    Engine::Ref<Engine::Camera> _camera;
    int _index = 0;
};

}  // namespace _Game::Player
