/*
 * Holds the frame's touches in a vector, in the order they began, with a map from finger id to
 * slot. BeginFrame drops finished touches and applies ends held back from the last frame; the
 * reports that follow then update entries in place. MoveTo, End and Cancel ignore a touch that is
 * unknown or no longer down, so a late or repeated report changes nothing, whereas Report
 * overwrites whatever is there.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace Engine {
namespace {

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void TouchTracker::BeginFrame() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const int id = _entries[i].touch.fingerId;
        if (IsOver(_entries[i].touch.phase)) {
            _indexById.erase(id);
            continue;
        }
        // Closes the gaps without changing the order: if the first of three touches is over, slots
        // 1 and 2 move to 0 and 1, and the map has to follow.
        if (kept != i) {
            _entries[kept] = _entries[i];
            _indexById[id] = kept;
        }
        ++kept;
    }
    _entries.resize(kept);
    for (Entry& entry : _entries) {
        Touch& touch = entry.touch;
        touch.deltaPosition = Vector2(0.0f);
        // A touch that began at (10, 10) and lifted at (14, 10) in one frame is reported here as
        // Ended with delta (4, 0).
        if (entry.pending == PendingEnd::Ended) {
            touch.phase = TouchPhase::Ended;
            touch.deltaPosition = entry.pendingPosition - touch.position;
            touch.position = entry.pendingPosition;
        } else if (entry.pending == PendingEnd::Canceled) {
            touch.phase = TouchPhase::Canceled;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        entry.pending = PendingEnd::None;
        // Taken after a held-back end has moved the touch, so it matches the position this frame
        // starts with.
        entry.frameStart = touch.position;
    }
}

void TouchTracker::Begin(int fingerId, Vector2 position, TouchSource source) {
    Entry entry;
    entry.touch = Touch{fingerId, position, Vector2(0.0f), TouchPhase::Began};
    entry.source = source;
    entry.frameStart = position;
    // The size before the push is the index the new entry will have.
    _indexById[fingerId] = _entries.size();
    _entries.push_back(entry);
}

void TouchTracker::MoveTo(int fingerId, Vector2 position) {
    Entry* entry = Find(fingerId);
    if (!entry || !IsDown(*entry) || entry->touch.position == position) return;
    Touch& touch = entry->touch;
    touch.position = position;
    // A touch that began this frame reports where it is now; its first delta comes next frame.
    if (touch.phase == TouchPhase::Began) return;
    touch.phase = TouchPhase::Moved;
    // Measured from the frame's start, not from the last report, so several moves add up: from x =
    // 100 to 105 and then 112 gives 12.
    touch.deltaPosition = position - entry->frameStart;
}

void TouchTracker::End(int fingerId, Vector2 position) {
    Entry* entry = Find(fingerId);
    if (!entry || !IsDown(*entry)) return;
    Touch& touch = entry->touch;
    if (touch.phase == TouchPhase::Began) {
        // Began has to stay visible for this frame, so the end waits for BeginFrame. The touch
        // already counts as not down, and further moves are ignored.
        entry->pending = PendingEnd::Ended;
        entry->pendingPosition = position;
        return;
    }
    touch.phase = TouchPhase::Ended;
    touch.position = position;
    touch.deltaPosition = position - entry->frameStart;
}

void TouchTracker::Cancel(int fingerId) {
    Entry* entry = Find(fingerId);
    if (!entry || !IsDown(*entry)) return;
    if (entry->touch.phase == TouchPhase::Began)
        entry->pending = PendingEnd::Canceled;
    else
        entry->touch.phase = TouchPhase::Canceled;
}

void TouchTracker::CancelAll() {
    for (Entry& entry : _entries) Cancel(entry.touch.fingerId);
}

// An unknown id is begun first and then overwritten, so a replay may start a touch in any phase.
// `source` counts only for such a new touch.
void TouchTracker::Report(int fingerId, TouchPhase phase, Vector2 position, Vector2 delta,
                          TouchSource source) {
    Entry* entry = Find(fingerId);
    if (!entry) {
        Begin(fingerId, position, source);
        entry = &_entries.back();
    }
    entry->touch.phase = phase;
    entry->touch.position = position;
    entry->touch.deltaPosition = delta;
}

// Touches that ended this frame still occupy their ids, which come free when BeginFrame drops
// them.
int TouchTracker::FreeFingerId(int from) const {
    int id = from;
    while (Find(id)) ++id;
    return id;
}

bool TouchTracker::IsDown(int fingerId) const {
    const Entry* entry = Find(fingerId);
    return entry && IsDown(*entry);
}

bool TouchTracker::AnyDown(TouchSource source) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [source](const Entry& entry) { return entry.source == source && IsDown(entry); });
}

bool TouchTracker::IsDown(const Entry& entry) {
    return entry.pending == PendingEnd::None && !IsOver(entry.touch.phase);
}

// The pointer leads into _entries, so it must not be kept across Begin or BeginFrame, which can
// move or remove entries.
TouchTracker::Entry* TouchTracker::Find(int fingerId) {
    const auto it = _indexById.find(fingerId);
    return it == _indexById.end() ? nullptr : &_entries[it->second];
}

const TouchTracker::Entry* TouchTracker::Find(int fingerId) const {
    const auto it = _indexById.find(fingerId);
    return it == _indexById.end() ? nullptr : &_entries[it->second];
}

}  // namespace Engine
