#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/input/Touch.h"

namespace Engine {

/// What made a touch: a finger (or a replayed one), the left mouse button, or the wheel's pinch.
enum class TouchSource : std::uint8_t { Finger, Mouse, Pinch };

/// The touches of the current frame and their phases. Input sources report what happened
/// between frames (begin, move, end, cancel) and the tracker turns that into one phase per touch
/// per frame: a touch that begins and ends between two frames is reported Began, then Ended in
/// the next frame, so nobody misses a quick tap. Touches stay in the order they began.
class TouchTracker {
public:
    /// Starts a frame: touches reported Ended or Canceled are dropped, the rest become Stationary
    /// with no delta, and ends held back from the last frame are reported now.
    void BeginFrame();

    /// A new touch `fingerId` (not in use, see FreeFingerId) at `position`, phase Began.
    void Begin(int fingerId, Vector2 position, TouchSource source);
    /// The touch moved to `position`; its delta counts from its position at the frame's start.
    void MoveTo(int fingerId, Vector2 position);
    /// The touch lifted at `position`.
    void End(int fingerId, Vector2 position);
    /// The touch was taken away.
    void Cancel(int fingerId);
    /// Cancels every touch still down.
    void CancelAll();
    /// Sets a touch exactly as given (replays): Began starts it, Ended and Canceled finish it.
    void Report(int fingerId, TouchPhase phase, Vector2 position, Vector2 delta, TouchSource source);

    /// The smallest finger id, `from` or above, that no touch of this frame uses.
    int FreeFingerId(int from = 0) const;
    /// Whether the touch is down and not ending (this frame or held back to the next).
    bool IsDown(int fingerId) const;
    /// Whether any touch of `source` is down.
    bool AnyDown(TouchSource source) const;

    /// Number of touches this frame.
    int Count() const { return static_cast<int>(_entries.size()); }
    /// Touch `index` (0 to Count() - 1), in the order they began.
    const Touch& At(int index) const { return _entries[static_cast<std::size_t>(index)].touch; }
    /// What made touch `index`.
    TouchSource SourceAt(int index) const { return _entries[static_cast<std::size_t>(index)].source; }

private:
    enum class PendingEnd : std::uint8_t { None, Ended, Canceled };
    struct Entry {
        Touch touch;
        TouchSource source = TouchSource::Finger;
        Vector2 frameStart{0.0f};
        PendingEnd pending = PendingEnd::None;
        Vector2 pendingPosition{0.0f};
    };

    Entry* Find(int fingerId);
    const Entry* Find(int fingerId) const;
    static bool IsDown(const Entry& entry);

    std::vector<Entry> _entries;
    std::unordered_map<int, std::size_t> _indexById;  // finger id → its entry, so reports stay O(1)
};

}  // namespace Engine
