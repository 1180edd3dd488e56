#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace Engine {

TweenManager::TweenManager(Runtime& runtime, std::size_t initialCapacity)
    : _runtime(runtime), _handle(Liveness::Acquire()), _ids(initialCapacity) {
    _records.reserve(initialCapacity + 1);
    _records.emplace_back();
    _running.reserve(initialCapacity);
    _runtime.AddSystem(FramePhase::Tweens, this);
    _runtime.SetServer<TweenManager>(this);
}

TweenManager::~TweenManager() {
    _runtime.RemoveSystem(this);
    if (_runtime.GetServer<TweenManager>() == this) _runtime.SetServer<TweenManager>(nullptr);
    Liveness::Release(_handle);
}

void TweenManager::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const Clock& clock = _runtime.GetClock();
    Advance(clock.deltaTime, clock.unscaledDeltaTime);
}

Tween TweenManager::Add(const TweenTrack& track, float duration) {
    const Id id = _ids.Acquire();
    if (id.index >= _records.size()) _records.emplace_back();
    Record& record = _records[id.index];
    record = Record{};
    record.track = track;
    record.duration = std::max(duration, 0.0f);
    _running.push_back(id);
    return Tween(this, _handle, id);
}

void TweenManager::Kill(ObjectHandle target) {
    for (const Id id : _running)
        if (const Record* record = Find(id); record && record->track.target == target) Release(id);
}

void TweenManager::Advance(float scaledSeconds, float unscaledSeconds) {
    // Callbacks may start tweens (growing both vectors) or kill any tween, this one included, so
    // each entry is read by index and its record looked up again after every call out.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Id id = _running[i];
        if (!Find(id)) continue;
        // A setter may start tweens and so move the records: nothing touches `record` after the
        // value is applied.
        Record& record = _records[id.index];
        const float seconds = record.unscaled ? unscaledSeconds : scaledSeconds;
        // While its time stands still a tween keeps waiting or keeps the value it applied last
        // (one whose target has gone meanwhile ends when its time runs again).
        if (seconds == 0.0f && (record.started || record.delay > 0.0f)) continue;
        const Outcome outcome = Advance(record, seconds);
        if (outcome == Outcome::Running) continue;
        Record* after = Find(id);  // the setter may have killed it
        if (!after) continue;
        const Action onComplete = outcome == Outcome::Completed ? after->onComplete : Action{};
        Release(id);
        onComplete();
    }
    if (_hasReleased) {
        std::erase_if(_running, [this](const Id id) { return !_ids.IsValid(id); });
        _hasReleased = false;
    }
}

TweenManager::Outcome TweenManager::Advance(Record& record, float seconds) {
    if (!Liveness::IsValid(record.track.target)) return Outcome::TargetGone;
    if (record.delay > 0.0f) {
        record.delay -= seconds;
        if (record.delay > 0.0f) return Outcome::Running;
        seconds = -record.delay;  // what is left of this frame after the delay
        record.delay = 0.0f;
    }
    if (!record.started) {
        record.track.Begin();
        record.started = true;
    }

    const bool endless = record.loops < 0;
    const bool yoyo = record.loopType == LoopType::Yoyo;
    if (record.duration <= 0.0f) {
        // No time to spread a cycle over: a finite tween ends at once, an endless one sits at the
        // end value.
        const bool endsAtStart = yoyo && !endless && record.loops % 2 == 0;
        record.track.Apply(endsAtStart ? 0.0f : 1.0f);
        return endless ? Outcome::Running : Outcome::Completed;
    }

    record.elapsed += seconds;
    if (record.elapsed >= record.duration) {
        const float cycles = std::floor(record.elapsed / record.duration);
        if (endless) {
            record.cyclesDone = (record.cyclesDone + static_cast<int>(std::fmod(cycles, 2.0f))) % 2;
        } else if (cycles >= static_cast<float>(record.loops - record.cyclesDone)) {
            // A yoyo with an even number of cycles ends back where it began.
            record.track.Apply(yoyo && record.loops % 2 == 0 ? 0.0f : 1.0f);
            return Outcome::Completed;
        } else {
            record.cyclesDone += static_cast<int>(cycles);
        }
        record.elapsed = std::clamp(record.elapsed - cycles * record.duration, 0.0f, record.duration);
    }
    const float fraction = record.elapsed / record.duration;
    const bool backwards = yoyo && record.cyclesDone % 2 == 1;
    record.track.Apply(EvaluateEase(record.ease, backwards ? 1.0f - fraction : fraction));
    return Outcome::Running;
}

TweenManager::Record* TweenManager::Resolve(const Tween& tween) {
    if (!tween._manager || !Liveness::IsValid(tween._managerHandle)) return nullptr;
    return tween._manager->Find(tween._id);
}

void TweenManager::Release(Id id) {
    _ids.Release(id);
    _hasReleased = true;
}

}  // namespace Engine
