#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

/// A perspective camera. Screen points are pixels with the origin at the bottom-left.
class Camera final : public Component {
    RH_COMPONENT(Camera)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _fieldOfView, 1, 179);
        RH_FIELD(v, _nearClipPlane, 0.001);
        RH_FIELD(v, _farClipPlane, 0.001);
        RH_FIELD(v, _backgroundTop);
        RH_FIELD(v, _backgroundBottom);
    }
    /// The enabled camera of the object tagged "MainCamera", or nullptr.
    static Camera* Main();

    float GetFieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float GetNear() const { return _nearClipPlane; }
    float GetFar() const { return _farClipPlane; }
    const Color& GetBackgroundTop() const { return _backgroundTop; }
    const Color& GetBackgroundBottom() const { return _backgroundBottom; }

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
    /// The pixel (and depth along the view) at which a world point is drawn.
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;
    /// The ray from the camera through a pixel.
    Ray ScreenPointToRay(const Vector2& pixel, const Vector2& screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    Color _backgroundTop{0.45f, 0.68f, 0.92f, 1};
    Color _backgroundBottom{0.85f, 0.9f, 0.95f, 1};
};

}  // namespace Engine
