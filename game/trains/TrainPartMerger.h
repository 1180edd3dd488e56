#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/trains/TrainLinker.h"
#include "game/trains/TrainPartHolder.h"

namespace _Game::Train {

/// Merges one train into the train of the next category: whole groups of
/// `_mergeThreshold` − 1 parts leave this train and each group becomes one spawn there.
class TrainPartMerger final : public Engine::Component {
    RH_COMPONENT(TrainPartMerger)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _mergeThreshold, 2); }

    /// True when the next train's track is open, the next train is not full and this train
    /// holds at least `_mergeThreshold` parts.
    bool CheckMergeAvailability() const;
    /// Merges this train if it can.
    void MergeTrainParts();
    /// Merges carried out by every merger since the process started (the run's report).
    static int MergesPerformed() { return _mergesPerformed; }
    /// Of those, the merges whose parts went into a train of `category`.
    static int MergesInto(TrainCategory category) { return _mergesInto[static_cast<std::size_t>(category)]; }

protected:
    void Awake() override;

private:
    static inline int _mergesPerformed = 0;
    static inline std::array<int, 4> _mergesInto{};  // by TrainCategory
    int _mergeThreshold = 3;
    Engine::Ref<TrainPartHolder> _trainPartHolder;
    Engine::Ref<TrainLinker> _trainLinker;
};

}  // namespace _Game::Train
