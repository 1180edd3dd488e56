#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/trains/TrainCategory.h"

namespace _Game::Train {

class TrainPart;
class TrainTrackFollower;

/// Keeps one train's parts in order (engine first, then carriages front to back) and saves the
/// train's length under its category's name after every change.
class TrainPartHolder final : public Engine::Component {
    RH_COMPONENT(TrainPartHolder)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _trainCategory);
        RH_FIELD(v, _maxPartAmount, 1);
    }

    /// The train's category, whose name keys its saved length.
    TrainCategory GetTrainCategory() const { return _trainCategory; }
    /// Number of parts, engine included.
    int GetTrainLength() const { return static_cast<int>(_trainParts.size()); }
    /// The follower of the last part (nullptr for an empty train).
    TrainTrackFollower* GetLastPart() const;
    /// True when the train holds its most parts.
    int GetMaxPartAmount() const { return _maxPartAmount; }
    bool IsMaxedOut() const { return GetTrainLength() >= _maxPartAmount; }
    /// The part at `index` (0 is the engine), or nullptr.
    TrainPart* GetPart(int index) const;

    /// Appends a part: the old last part loses its trail now, the new one shows it 0.1 s later.
    void AddTrainPart(TrainPart* part);
    /// Sends whole groups of `mergeThreshold` parts from the back to their pools, and a lone
    /// engine left over too; returns the number sent by groups (the lone engine not counted).
    int RemoveTrainParts(int mergeThreshold);
    /// 0.1 s of game time later, hides the trail of every part but the last.
    Engine::Routine ClearTrailOnLoad();

private:
    void SaveLength() const;

    TrainCategory _trainCategory = TrainCategory::Small;
    std::vector<Engine::Ref<TrainPart>> _trainParts;
    int _maxPartAmount = 10;
};

}  // namespace _Game::Train
