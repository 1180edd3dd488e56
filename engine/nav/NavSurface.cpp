#include "engine/nav/NavSurface.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavWorld.h"

namespace Engine {

RH_REGISTER_COMPONENT(NavSurface);

// A surface is normally unregistered by its disable hook; this covers a teardown that deletes
// it without one, so the world never keeps a dangling surface.
NavSurface::~NavSurface() {
    if (_world) _world->RemoveSurface(*this);
}

void NavSurface::SetKind(NavSurfaceKind kind) {
    _kind = kind;
    MarkChanged();
}

void NavSurface::SetCenter(const Vector3& center) {
    _center = center;
    MarkChanged();
}

void NavSurface::SetSize(const Vector3& size) {
    _size = size;
    MarkChanged();
}

std::array<Vector3, 8> NavSurface::GetWorldCorners() const {
    const Matrix4 toWorld = GetTransform().LocalToWorld();
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = Vector3(toWorld * Vector4(_center + _size * sign, 1.0f));
    }
    return corners;
}

void NavSurface::OnEnable() {
    if (!Runtime::HasCurrent()) return;
    _world = Runtime::Current().GetServer<NavWorld>();
    if (_world) _world->AddSurface(*this);
}

void NavSurface::OnDisable() {
    if (_world) _world->RemoveSurface(*this);
}

void NavSurface::MarkChanged() {
    if (_world) _world->MarkSurfacesChanged();
}

}  // namespace Engine
