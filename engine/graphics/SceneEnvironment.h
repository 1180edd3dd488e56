#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

/// The light, sky and fog a scene is drawn with: one sun, a sky gradient, ambient light from
/// above and below, and distance fog that fades into the horizon colour. The first active one
/// in the loaded scenes is used; without one the scene gets these defaults, with the sky taken
/// from the main camera's background colours.
class SceneEnvironment final : public Component {
    RH_COMPONENT(SceneEnvironment)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _lightDirection);
        RH_FIELD(v, _lightColor);
        RH_FIELD(v, _lightIntensity, 0);
        RH_FIELD(v, _shadowStrength, 0, 1);
        RH_FIELD(v, _skyZenith);
        RH_FIELD(v, _skyHorizon);
        RH_FIELD(v, _skyGround);
        RH_FIELD(v, _ambientSky);
        RH_FIELD(v, _ambientGround);
        RH_FIELD(v, _fog);
        RH_FIELD(v, _fogStart, 0);
        RH_FIELD(v, _fogEnd, 0);
    }

    /// The way sunlight travels, in world space (need not be normalised).
    const Vector3& GetLightDirection() const { return _lightDirection; }
    const Color& GetLightColor() const { return _lightColor; }
    float GetLightIntensity() const { return _lightIntensity; }
    /// 0 for no shadows, 1 for shadows lit by ambient light only.
    float GetShadowStrength() const { return _shadowStrength; }
    /// Sky straight up, at the horizon (also the fog's colour) and below the horizon.
    const Color& GetSkyZenith() const { return _skyZenith; }
    const Color& GetSkyHorizon() const { return _skyHorizon; }
    const Color& GetSkyGround() const { return _skyGround; }
    /// Ambient light on faces turned up and on faces turned down.
    const Color& GetAmbientSky() const { return _ambientSky; }
    const Color& GetAmbientGround() const { return _ambientGround; }
    bool HasFog() const { return _fog; }
    /// Fog grows from nothing at this distance from the camera (world units)...
    float GetFogStart() const { return _fogStart; }
    /// ...to full at this one.
    float GetFogEnd() const { return _fogEnd; }

private:
    Vector3 _lightDirection{-0.35f, -1.0f, 0.45f};
    Color _lightColor{1.0f, 0.96f, 0.88f, 1};
    float _lightIntensity = 0.65f;
    float _shadowStrength = 0.85f;
    Color _skyZenith{0.33f, 0.58f, 0.90f, 1};
    Color _skyHorizon{0.80f, 0.88f, 0.96f, 1};
    Color _skyGround{0.62f, 0.66f, 0.66f, 1};
    Color _ambientSky{0.40f, 0.43f, 0.50f, 1};
    Color _ambientGround{0.26f, 0.25f, 0.24f, 1};
    bool _fog = true;
    float _fogStart = 40;
    float _fogEnd = 160;
};

}  // namespace Engine
