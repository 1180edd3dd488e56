#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// Keeps the agents of a crowd apart. Each frame it is given every agent's place on the ground
/// plane and the radius of the room it keeps around itself, files them in a grid of cells as
/// wide as the largest room, and works out for each agent the push that restores the room
/// between it and the others too close (two agents are too close when nearer than the sum of
/// their rooms): half of each shortfall (the other agent takes the other half), averaged
/// over its contacts so that a pack does not burst apart. An agent looks only at the 3×3 cells
/// around its own, which hold everyone that can be too close, and at no more than kMaxContacts
/// contacts, so it costs the same however many agents the crowd has and however closely they
/// stand.
class AgentSpacing {
public:
    static constexpr int kMaxContacts = 8;

    /// Room for `count` agents: adding that many and solving allocates nothing.
    void Reserve(int count);
    /// Forgets the agents of the last frame.
    void Clear();
    /// Adds an agent keeping `room` around its centre and returns its index, by which PushOf
    /// gives its push.
    int Add(const Vector2& position, float room);
    /// Works out every agent's push in `passes` passes, each from where the passes before left
    /// the agents; the same agents added in the same order get the same pushes.
    void Solve(int passes = 1);
    /// How far to move the agent (on the ground plane) to stand clear of the others.
    const Vector2& PushOf(int index) const { return _pushes[index]; }

private:
    uint32_t BucketOf(int x, int z) const;
    // One pass: each agent's push from where the agents stand now, into _step.
    void Pass();

    std::vector<Vector2> _positions;
    std::vector<float> _rooms;
    std::vector<Vector2> _pushes;
    std::vector<Vector2> _step;
    std::vector<int> _cellX, _cellZ;  // each agent's cell
    // The agents sorted by bucket: those of bucket b are _sorted[_bucketStart[b] .. _bucketStart[b + 1]).
    std::vector<int> _bucketStart;
    std::vector<int> _sorted;
    // Positions and rooms in the order of _sorted, so a bucket's agents are read side by side.
    std::vector<Vector2> _sortedPositions;
    std::vector<float> _sortedRooms;
    std::vector<int> _fill;
    uint32_t _bucketMask = 0;
    float _largestRoom = 0.0f;
};

}  // namespace Engine
