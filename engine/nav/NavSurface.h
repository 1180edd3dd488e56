#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace Engine {

class NavWorld;

/// What a navigation surface adds to the mesh.
enum class NavSurfaceKind { Walkable, Obstacle };
RH_ENUM_NAMES(NavSurfaceKind, {"Walkable", 0}, {"Obstacle", 1})

/// Marks a box of the scene for the navigation mesh: the top of a walkable box is ground agents
/// walk on; an obstacle box (with the agent radius around it) is cut out of that ground. The box
/// is given in the object's local space and follows its transform. While enabled the surface is
/// part of the navigation world, which rebuilds its mesh in the next Navigation phase after the
/// surface is enabled, disabled, edited or its own transform changes (moving only a parent
/// does not count: surfaces are meant to stand still).
class NavSurface final : public Component {
    RH_COMPONENT(NavSurface)
public:
    ~NavSurface() override;

    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _kind);
        RH_FIELD(v, _center);
        RH_FIELD(v, _size);
    }

    NavSurfaceKind GetKind() const { return _kind; }
    void SetKind(NavSurfaceKind kind);
    /// Centre of the box, in the object's local space.
    const Vector3& GetCenter() const { return _center; }
    void SetCenter(const Vector3& center);
    /// Full extent of the box along each local axis.
    const Vector3& GetSize() const { return _size; }
    void SetSize(const Vector3& size);
    /// The box's eight corners in world space (corner i is +x for bit 0, +y bit 1, +z bit 2).
    std::array<Vector3, 8> GetWorldCorners() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    void MarkChanged();

    NavSurfaceKind _kind = NavSurfaceKind::Walkable;
    Vector3 _center{0, 0, 0};
    Vector3 _size{1, 1, 1};
    NavWorld* _world = nullptr;  // the world it is registered with, while enabled
};

}  // namespace Engine
