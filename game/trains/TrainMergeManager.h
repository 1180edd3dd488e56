#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/trains/TrainPartMerger.h"

namespace _Game::Managers {

/// Runs every merger, in list order, when the player taps the merge button, and keeps the
/// merge notification showing exactly while some merger can merge.
class TrainMergeManager final : public Engine::Component {
    RH_COMPONENT(TrainMergeManager)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _trainPartMergers); }

    /// Shows the merge notification when any merger can merge, else hides it (one hide for
    /// each merger checked before the first that can).
    void ToggleMergePanelUI();

protected:
    void Start() override;

private:
    void GameManager_OnLevelStart() { ToggleMergePanelUI(); }
    void TrainSpawnManager_OnTrainAdded() { ToggleMergePanelUI(); }
    void TrackManager_OnTrackAdded() { ToggleMergePanelUI(); }
    void MergePanel_OnTrainMerge();

    std::vector<Engine::Ref<Train::TrainPartMerger>> _trainPartMergers;
};

}  // namespace _Game::Managers
