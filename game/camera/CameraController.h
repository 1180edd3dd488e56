#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/graphics/Camera.h"
#include "engine/path/Path.h"
#include "engine/ui/ScreenCover.h"

namespace _Game::Player {

/// Backs the main camera off stage by stage as tracks open, the stage reached kept under
/// "CameraZoomIndex": stage N frames the first N + 1 of the stage tracks. A stage is a framing,
/// not a fixed position: with the scene's camera rotation, the tracks of the stage (and a margin
/// around them) fill the screen area the interface leaves free, centred there, whatever the
/// window's shape; the points also framed (the tower's top) stay in it with them. Until the first
/// stage's track opens (the first play shows it later), that stage keeps a wider margin, so the
/// tower stands in the field the zombies cross rather than filling a wide window. The camera
/// starts at the saved stage without moving, glides to the next one each time a track is bought
/// (and when the first track opens), and is framed again whenever the window or the free area
/// changes.
class CameraController final : public Engine::Component {
    RH_COMPONENT(CameraController)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _stageTracks);
        RH_FIELD(v, _alsoFramed);
        RH_FIELD(v, _trackMargin, 0, 100);
        RH_FIELD(v, _emptyFieldMargin, 0, 100);
        RH_FIELD(v, _fill, 0.1, 1);
        RH_FIELD(v, _transitionDuration, 0);
    }

    /// The stage reached: an index into the stage tracks (0 with an empty list).
    int GetIndex() const { return _index; }
    /// Where each stage puts the camera on the screen the camera was last framed for.
    const std::vector<Engine::Vector3>& GetStagePositions() const { return _stagePositions; }
    /// The screen area no interface cover takes (pixels, origin bottom-left).
    const Engine::ScreenRect& GetFreeArea() const { return _free.Get(); }
    /// The on-screen bounding rectangle of the open stage's tracks as the camera shows them now.
    Engine::ScreenRect TracksOnScreen() const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void TrackManager_OnTrackAdded();
    /// Whether the first stage's track shows: until then its stage frames the empty field.
    bool FirstTrackOpen() const;
    /// The margin kept around the tracks of `stage`.
    float MarginOf(int stage) const;
    /// Works out every stage's position for the current screen and free area.
    void Frame();
    Engine::Vector3 FrameStage(int stage, Engine::Vector3 from) const;
    /// Where the stage's tracks (and the margin) fall on the screen for a camera at `position`
    /// with this rotation, and their mean depth; false when some lie behind the camera.
    bool Bounds(int stage, const Engine::Vector3& position, Engine::ScreenRect& rect, float& depth) const;

    std::vector<Engine::Ref<Engine::Path>> _stageTracks;
    // World points every stage keeps in the picture too (the top of the tower).
    std::vector<Engine::Vector3> _alsoFramed;
    float _trackMargin = 1.0f;
    // Around the first stage's track while it is not open yet (world units, like the margin).
    float _emptyFieldMargin = 1.0f;
    float _fill = 0.9f;
    float _transitionDuration = 0.5f;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vector2 _screen{0.0f};
    Engine::FreeScreenArea _free;
    std::vector<Engine::Vector3> _stagePositions;
    int _index = 0;
    bool _firstTrackOpen = false;  // as last framed
};

}  // namespace _Game::Player
