#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"

namespace Engine {

/// Runs every tween once a frame, in the tween phase: scaled tweens by the scaled frame time,
/// unscaled ones by the real frame time. Tweens live in a pool of records that are reused, so
/// steady play allocates nothing per tween. Game code reaches it through the Tweens helpers.
/// It must be destroyed before its runtime.
class TweenManager final : public FrameSystem {
public:
    /// Joins `runtime`'s tween phase and becomes its TweenManager server.
    explicit TweenManager(Runtime& runtime, std::size_t initialCapacity = 128);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void RunPhase(FramePhase phase) override;

    /// Advances every tween made before this call; tweens made during it (by completion
    /// callbacks) first move in the next one.
    void Advance(float scaledSeconds, float unscaledSeconds);
    /// Starts a tween of `track` lasting `duration` seconds per cycle, with default settings.
    Tween Add(const TweenTrack& track, float duration);
    /// Stops every tween whose target is `target`, without completing them.
    void Kill(ObjectHandle target);

private:
    friend class Tween;

    struct Record {
        TweenTrack track;
        Action onComplete;
        float duration = 0.0f;
        float delay = 0.0f;    // still to wait before the first cycle
        float elapsed = 0.0f;  // into the current cycle
        int loops = 1;         // negative: endless
        int cyclesDone = 0;    // for an endless tween only its parity is kept
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        bool started = false;
    };
    using Id = Handle<Tween>;
    enum class Outcome { Running, Completed, TargetGone };

    /// The record of a running tween, else nullptr.
    Record* Find(Id id) { return _ids.IsValid(id) ? &_records[id.index] : nullptr; }
    /// The record behind a handle, or nullptr once the tween (or its manager) is gone.
    static Record* Resolve(const Tween& tween);
    static Outcome Advance(Record& record, float seconds);
    void Release(Id id);

    Runtime& _runtime;
    ObjectHandle _handle;  // liveness of this manager, for the Tween handles
    HandleTable<Tween> _ids;
    std::vector<Record> _records;  // by index of the tween's id; 0 is never used
    std::vector<Id> _running;      // in start order; ids of released tweens are skipped
    bool _hasReleased = false;     // _running holds stale ids to compact
};

}  // namespace Engine
