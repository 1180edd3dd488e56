#include "engine/nav/AgentSpacing.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine {

namespace {

// Closer than this, two agents stand on one spot and are pushed apart along the x axis.
constexpr float kSameSpot = 1e-4f;

// Twice as many buckets as agents keeps the cells sharing a bucket few.
uint32_t BucketCount(int agents) { return std::bit_ceil(static_cast<uint32_t>(std::max(1, 2 * agents))); }

}  // namespace

void AgentSpacing::Reserve(int count) {
    const auto n = static_cast<std::size_t>(count);
    _positions.reserve(n);
    _rooms.reserve(n);
    _pushes.reserve(n);
    _step.reserve(n);
    _cellX.reserve(n);
    _cellZ.reserve(n);
    _sorted.reserve(n);
    _sortedPositions.reserve(n);
    _sortedRooms.reserve(n);
    _bucketStart.reserve(BucketCount(count) + 1);
    _fill.reserve(BucketCount(count));
}

void AgentSpacing::Clear() {
    _positions.clear();
    _rooms.clear();
    _largestRoom = 0.0f;
}

int AgentSpacing::Add(const Vector2& position, float room) {
    _positions.push_back(position);
    _rooms.push_back(room);
    _largestRoom = std::max(_largestRoom, room);
    return static_cast<int>(_positions.size()) - 1;
}

uint32_t AgentSpacing::BucketOf(int x, int z) const {
    return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) & _bucketMask;
}

void AgentSpacing::Solve(int passes) {
    _pushes.assign(_positions.size(), Vector2(0.0f));
    if (_positions.size() < 2 || _largestRoom <= 0.0f) return;
    for (int pass = 0; pass < passes; ++pass) {
        Pass();
        for (std::size_t i = 0; i < _positions.size(); ++i) {
            _positions[i] += _step[i];
            _pushes[i] += _step[i];
        }
    }
}

void AgentSpacing::Pass() {
    const int count = static_cast<int>(_positions.size());
    _step.assign(_positions.size(), Vector2(0.0f));

    // Cells as wide as the largest room across: whoever is too close to an agent stands in the
    // 3×3 cells around its own.
    const float perCell = 1.0f / (2.0f * _largestRoom);
    const uint32_t buckets = BucketCount(count);
    _bucketMask = buckets - 1;
    _cellX.resize(_positions.size());
    _cellZ.resize(_positions.size());
    _bucketStart.assign(buckets + 1, 0);
    for (int i = 0; i < count; ++i) {
        _cellX[i] = static_cast<int>(std::floor(_positions[i].x * perCell));
        _cellZ[i] = static_cast<int>(std::floor(_positions[i].y * perCell));
        ++_bucketStart[BucketOf(_cellX[i], _cellZ[i]) + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b) _bucketStart[b + 1] += _bucketStart[b];
    _fill.assign(_bucketStart.begin(), _bucketStart.end() - 1);
    _sorted.resize(_positions.size());
    for (int i = 0; i < count; ++i) _sorted[_fill[BucketOf(_cellX[i], _cellZ[i])]++] = i;
    _sortedPositions.resize(_positions.size());
    _sortedRooms.resize(_positions.size());
    for (int k = 0; k < count; ++k) {
        _sortedPositions[k] = _positions[_sorted[k]];
        _sortedRooms[k] = _rooms[_sorted[k]];
    }

    // Agents taken bucket by bucket: those of one bucket look through the same buckets around
    // them, which are then still in the cache. Each agent's push depends on the positions alone,
    // so the order changes no result.
    for (int s = 0; s < count; ++s) {
        const int i = _sorted[s];
        // Cells of the 3×3 block may share a bucket; each bucket is looked through once.
        uint32_t seen[9];
        int seenCount = 0;
        int contacts = 0;
        Vector2 push(0.0f);
        for (int dz = -1; dz <= 1 && contacts < kMaxContacts; ++dz) {
            for (int dx = -1; dx <= 1 && contacts < kMaxContacts; ++dx) {
                const uint32_t bucket = BucketOf(_cellX[i] + dx, _cellZ[i] + dz);
                if (std::find(seen, seen + seenCount, bucket) != seen + seenCount) continue;
                seen[seenCount++] = bucket;
                for (int k = _bucketStart[bucket]; k < _bucketStart[bucket + 1] && contacts < kMaxContacts; ++k) {
                    const int j = _sorted[k];
                    if (j == i) continue;
                    const Vector2 apart = _positions[i] - _sortedPositions[k];
                    const float reach = _rooms[i] + _sortedRooms[k];
                    const float distanceSquared = glm::dot(apart, apart);
                    if (distanceSquared >= reach * reach) continue;
                    const float distance = std::sqrt(distanceSquared);
                    const Vector2 away =
                        distance > kSameSpot ? apart / distance : Vector2(i < j ? -1.0f : 1.0f, 0.0f);
                    push += away * (0.5f * (reach - distance));
                    ++contacts;
                }
            }
        }
        if (contacts > 0) _step[i] = push / static_cast<float>(contacts);
    }
}

}  // namespace Engine
