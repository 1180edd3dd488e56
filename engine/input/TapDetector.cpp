#include "engine/input/TapDetector.h"

#include <algorithm>

namespace Engine {

void TapDetector::Update(const TouchTracker& touches, double now, glm::ivec2 screenSize,
                         std::vector<Vector2>& taps) {
    const float maxTravel = kMaxTravel * float(std::min(screenSize.x, screenSize.y));
    for (int i = 0; i < touches.Count(); ++i) {
        if (touches.SourceAt(i) == TouchSource::Pinch) continue;
        const Touch& touch = touches.At(i);
        auto candidate = std::find_if(_candidates.begin(), _candidates.end(),
                                      [&](const Candidate& c) { return c.fingerId == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            const Candidate fresh{touch.fingerId, touch.position, now, true};
            if (candidate == _candidates.end())
                _candidates.push_back(fresh);
            else
                *candidate = fresh;
            continue;
        }
        if (candidate == _candidates.end()) continue;
        if (glm::distance(touch.position, candidate->start) > maxTravel) candidate->stillATap = false;
        if (touch.phase == TouchPhase::Ended && candidate->stillATap && now - candidate->startTime <= kMaxSeconds)
            taps.push_back(touch.position);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) _candidates.erase(candidate);
    }
}

}  // namespace Engine
