/*
 * Records an object's recent world positions in a ring buffer and lists the running trails for
 * drawing. Each LateUpdate drops expired points, then appends the current position if the object
 * has moved far enough. Awake must size the ring first, because the index arithmetic takes
 * remainders by its size.
 */
#include "engine/effects/Trail.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/effects/ActiveList.h"

namespace Engine {

RH_REGISTER_COMPONENT(Trail);

namespace {
ActiveList<Trail>& Running() {
    static ActiveList<Trail> list;
    return list;
}
}  // namespace

Trail::~Trail() { Running().Remove(this); }

std::span<Trail* const> Trail::GetActive() { return Running().Items(); }

void Trail::VisitFields(FieldVisitor& visitor) {
    RH_FIELD(visitor, _time, 0);
    RH_FIELD(visitor, _width, 0);
    RH_FIELD(visitor, _color);
    RH_FIELD(visitor, _minVertexDistance, 0);
    RH_FIELD(visitor, _maxPoints, 1);
}

void Trail::Awake() {
    const size_t capacity = static_cast<size_t>(_maxPoints);
    _positions.assign(2 * capacity, Vector3(0));
    _times.assign(capacity, 0.0);
    _first = 0;
    _count = 0;
}

void Trail::OnEnable() { Running().Add(this); }

void Trail::OnDisable() { Running().Remove(this); }

void Trail::Clear() {
    _first = 0;
    _count = 0;
}

float Trail::GetPointAge(size_t index) const {
    // Subtracting in double before narrowing keeps small ages exact late in a long game.
    return static_cast<float>(Time::GameTime() - _times[(_first + index) % _times.size()]);
}

void Trail::LateUpdate() {
    const double now = Time::GameTime();
    DropPointsOlderThan(now - _time);
    const Vector3 position = GetTransform().GetPosition();
    if (_count == 0 || glm::distance(GetPoints().back(), position) >= _minVertexDistance)
        Record(position, now);
}

void Trail::DropPointsOlderThan(double oldest) {
    // Points are stored in time order, so the first one young enough ends the search.
    while (_count > 0 && _times[_first] < oldest) {
        _first = (_first + 1) % _times.size();
        --_count;
    }
}

void Trail::Record(const Vector3& position, double now) {
    const size_t capacity = _times.size();
    if (_count == capacity) {  // full: the oldest point gives way
        _first = (_first + 1) % capacity;
        --_count;
    }
    const size_t slot = (_first + _count) % capacity;
    _positions[slot] = position;
    // The second copy avoids a wrap when reading: with capacity 4, _first 3 and three points,
    // slots 3, 0 and 1 are read as 3, 4 and 5.
    _positions[slot + capacity] = position;
    _times[slot] = now;
    ++_count;
}

}  // namespace Engine
