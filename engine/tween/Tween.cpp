/*
 * Each call looks the tween's record up afresh through its manager, so a stale handle changes
 * nothing, yet setters still return it for chaining.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace Engine {

Tween Tween::SetEase(Ease ease) const {
    if (auto* record = TweenManager::Resolve(*this)) record->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* record = TweenManager::Resolve(*this)) {
        // Stored as -1 for any negative count and at least 1 otherwise, so 0 still plays one
        // cycle.
        record->loops = loops < 0 ? -1 : std::max(loops, 1);
        record->loopType = type;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto* record = TweenManager::Resolve(*this)) record->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::OnComplete(Action action) const {
    if (auto* record = TweenManager::Resolve(*this)) record->onComplete = action;
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (auto* record = TweenManager::Resolve(*this)) record->unscaled = unscaled;
    return *this;
}

bool Tween::IsActive() const { return TweenManager::Resolve(*this) != nullptr; }

void Tween::Kill() const {
    // Resolving first proves `_manager` is alive; Release only invalidates the id, and Advance
    // drops the running entry later.
    if (TweenManager::Resolve(*this)) _manager->Release(_id);
}

}  // namespace Engine
