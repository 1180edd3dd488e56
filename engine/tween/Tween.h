#pragma once
#include <cstdint>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class TweenManager;

/// How a looping tween begins each new cycle.
enum class LoopType {
    Restart,  ///< back to the start value, forwards again
    Yoyo,     ///< the previous cycle played backwards (ping-pong)
};

/// A handle to one running tween, to set it up right after it is made and to stop it.
/// Setters chain: `Tweens::MoveLocal(t, to, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)`.
/// Settings made before the next tween phase of the frame apply from the start; the handle goes
/// stale when the tween completes or is killed, and every call on a stale handle does nothing.
class Tween {
public:
    Tween() = default;

    /// The curve of each cycle (OutQuad when not set).
    Tween SetEase(Ease ease) const;
    /// Number of cycles (1 when not set; any negative count loops endlessly), each restarting
    /// or playing the previous one backwards.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Seconds to wait before the first cycle; the value is left alone meanwhile.
    Tween SetDelay(float seconds) const;
    /// Runs once when the last cycle ends; never for an endless tween, a killed one, or one whose
    /// target was destroyed.
    Tween OnComplete(Action action) const;
    /// Advances on unscaled time, so it keeps running while the time scale is 0.
    Tween SetUnscaled(bool unscaled = true) const;

    /// Whether the tween still runs (or waits out its delay).
    bool IsActive() const;
    /// Stops the tween at once without completing it: no callback, the value stays where it is.
    void Kill() const;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, ObjectHandle managerHandle, Handle<Tween> id)
        : _manager(manager), _managerHandle(managerHandle), _id(id) {}

    TweenManager* _manager = nullptr;
    ObjectHandle _managerHandle;  // so a handle that outlives its manager tests as stale
    Handle<Tween> _id;
};

}  // namespace Engine
