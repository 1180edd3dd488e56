#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace Engine {

TweenManager::TweenManager(Runtime& runtime, std::size_t initialCapacity)
    : _runtime(runtime), _handle(Liveness::Acquire()) {
    _records.reserve(initialCapacity);
    _freeSlots.reserve(initialCapacity);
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
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& record = _records[slot];
    const uint32_t generation = record.generation;
    record = Record{};
    record.generation = generation;
    record.track = track;
    record.duration = std::max(duration, 0.0f);
    record.alive = true;
    _running.push_back({slot, generation});
    return Tween(this, _handle, slot, generation);
}

void TweenManager::Kill(ObjectHandle target) {
    for (const Entry& entry : _running) {
        const Record& record = _records[entry.slot];
        if (record.generation == entry.generation && record.alive && record.track.target == target)
            Release(entry.slot);
    }
}

void TweenManager::Advance(float scaledSeconds, float unscaledSeconds) {
    // Callbacks may start tweens (growing both vectors) or kill any tween, this one included, so
    // each entry is read by index and its record looked up again after every call out.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = _running[i];
        if (!Find(entry.slot, entry.generation)) continue;
        // A setter may start tweens and so move the records: nothing touches `record` after the
        // value is applied.
        Record& record = _records[entry.slot];
        const Outcome outcome = Advance(record, record.unscaled ? unscaledSeconds : scaledSeconds);
        if (outcome == Outcome::Running) continue;
        Record* after = Find(entry.slot, entry.generation);  // the setter may have killed it
        if (!after) continue;
        const Action onComplete = outcome == Outcome::Completed ? after->onComplete : Action{};
        Release(entry.slot);
        onComplete();
    }
    if (_hasReleased) {
        std::erase_if(_running, [this](const Entry& entry) { return !Find(entry.slot, entry.generation); });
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

TweenManager::Record* TweenManager::Find(uint32_t slot, uint32_t generation) {
    if (slot >= _records.size()) return nullptr;
    Record& record = _records[slot];
    return record.alive && record.generation == generation ? &record : nullptr;
}

TweenManager::Record* TweenManager::Resolve(const Tween& tween) {
    if (!tween._manager || !Liveness::IsValid(tween._managerHandle)) return nullptr;
    return tween._manager->Find(tween._slot, tween._generation);
}

void TweenManager::Release(uint32_t slot) {
    Record& record = _records[slot];
    record.alive = false;
    ++record.generation;
    _freeSlots.push_back(slot);
    _hasReleased = true;
}

}  // namespace Engine
