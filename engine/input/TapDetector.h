#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/TouchTracker.h"

namespace Engine {

/// Finds taps among the touches: a finger or mouse touch that ends within kMaxSeconds of
/// beginning, never having strayed further than kMaxTravel (a fraction of the screen's shorter
/// side) from where it began. The wheel's pinch never taps.
class TapDetector {
public:
    static constexpr double kMaxSeconds = 0.5;
    static constexpr float kMaxTravel = 0.04f;

    /// Looks at this frame's touches (at real time `now`) and appends the position of every tap
    /// that ended this frame to `taps`.
    void Update(const TouchTracker& touches, double now, glm::ivec2 screenSize, std::vector<Vector2>& taps);

private:
    struct Candidate {
        int fingerId;
        Vector2 start;
        double startTime;
        bool stillATap;
    };

    std::unordered_map<int, Candidate> _candidates;  // by finger id
};

}  // namespace Engine
