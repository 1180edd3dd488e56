#include "game/trains/TrainPartHolder.h"

#include "engine/core/ComponentRegistry.h"
#include "game/toolkit/Prefs.h"
#include "game/trains/TrainPart.h"
#include "game/trains/TrainTrackFollower.h"

RH_REGISTER_COMPONENT(_Game::Train::TrainPartHolder);

namespace _Game::Train {

using _Tools::Helpers::Prefs;

TrainTrackFollower* TrainPartHolder::GetLastPart() const {
    if (_trainParts.empty()) return nullptr;
    TrainPart* last = _trainParts.back().Get();
    return last ? last->GetFollower() : nullptr;
}

TrainPart* TrainPartHolder::GetPart(int index) const {
    if (index < 0 || index >= GetTrainLength()) return nullptr;
    return _trainParts[index].Get();
}

void TrainPartHolder::AddTrainPart(TrainPart* part) {
    if (!_trainParts.empty())
        if (TrainPart* last = _trainParts.back().Get()) last->DisableTrail();
    _trainParts.emplace_back(part);
    // Trail routines already waiting keep running: parts added within 0.1 s each show their
    // trail in turn, and only a load hides all but the last again.
    StartRoutine(part->EnableTrail());
    SaveLength();
}

int TrainPartHolder::RemoveTrainParts(int mergeThreshold) {
    // A group needs at least one part; a threshold below 1 is a scene error and removes nothing.
    if (mergeThreshold < 1) return 0;
    const int removed = mergeThreshold * (GetTrainLength() / mergeThreshold);
    for (int i = 0; i < removed; ++i) {
        Engine::Ref<TrainPart> last = _trainParts.back();
        _trainParts.pop_back();
        if (TrainPart* part = last.Get()) part->ReturnToPool();
    }
    // An engine never runs alone.
    if (_trainParts.size() == 1) {
        Engine::Ref<TrainPart> engine = _trainParts.back();
        _trainParts.pop_back();
        if (TrainPart* part = engine.Get()) part->ReturnToPool();
    }
    SaveLength();
    return removed;
}

Engine::Routine TrainPartHolder::ClearTrailOnLoad() {
    co_await Engine::WaitSeconds{0.1f};
    for (std::size_t i = 0; i + 1 < _trainParts.size(); ++i)
        if (TrainPart* part = _trainParts[i].Get()) part->DisableTrail();
}

void TrainPartHolder::SaveLength() const {
    Prefs::SetInt(Engine::EnumToString(_trainCategory), GetTrainLength());
}

}  // namespace _Game::Train
