/*
 * Follows each finger or mouse touch from its Began frame to its end, keyed by finger id, and
 * reports where it lifted if it qualifies as a tap. It has to see every frame, because a touch
 * whose Began was missed gets no candidate.
 */
#include "engine/input/TapDetector.h"

#include <algorithm>

namespace Engine {

void TapDetector::Update(const TouchTracker& touches, double now, glm::ivec2 screenSize,
                         std::vector<Vector2>& taps) {
    // On a 1920 x 1080 screen this is 0.04 * 1080 = 43.2 pixels.
    const float maxTravel = kMaxTravel * float(std::min(screenSize.x, screenSize.y));
    for (int i = 0; i < touches.Count(); ++i) {
        if (touches.SourceAt(i) == TouchSource::Pinch) continue;
        const Touch& touch = touches.At(i);
        if (touch.phase == TouchPhase::Began) {
            _candidates.insert_or_assign(touch.fingerId,
                                         Candidate{touch.fingerId, touch.position, now, true});
            continue;
        }
        auto found = _candidates.find(touch.fingerId);
        if (found == _candidates.end()) continue;
        Candidate& candidate = found->second;
        // Straying is remembered, so coming back to the start does not make it a tap again.
        if (glm::distance(touch.position, candidate.start) > maxTravel) candidate.stillATap = false;
        if (touch.phase == TouchPhase::Ended && candidate.stillATap &&
            now - candidate.startTime <= kMaxSeconds)
            taps.push_back(touch.position);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) _candidates.erase(found);
    }
}

}  // namespace Engine
