/*
 * Rechecks the merge notification after level start, a bought carriage, an opened track or a merge
 * request, which first runs the mergers. Each source is subscribed separately, so a missing
 * manager costs just its own trigger. No merge state is kept here: a check reads the trains anew.
 */
#include "game/trains/TrainMergeManager.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/Signals.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/trains/TrackManager.h"
#include "game/trains/TrainSpawnManager.h"
#include "game/flow/UIManager.h"

RH_REGISTER_COMPONENT(_Game::Managers::TrainMergeManager);

namespace _Game::Managers {

using _Tools::Extensions::ComponentExtensions;

void TrainMergeManager::Start() {
    if (GameManager* game = GameManager::Instance();
        ComponentExtensions::IsNotNull(game, "GameManager", nullptr))
        game->OnLevelStart.Subscribe(this, &TrainMergeManager::GameManager_OnLevelStart);
    if (TrainSpawnManager* spawn = TrainSpawnManager::Instance();
        ComponentExtensions::IsNotNull(spawn, "TrainSpawnManager", nullptr))
        spawn->OnTrainAdded.Subscribe(this, &TrainMergeManager::TrainSpawnManager_OnTrainAdded);
    if (TrackManager* track = TrackManager::Instance();
        ComponentExtensions::IsNotNull(track, "TrackManager", nullptr))
        track->OnTrackAdded.Subscribe(this, &TrainMergeManager::TrackManager_OnTrackAdded);
    Signals::OnTrainMerge.Subscribe(this, &TrainMergeManager::MergePanel_OnTrainMerge);
}

// With a threshold of 3, a Small train of 6 gives 3 spawns. An empty, open Medium train then holds
// 4 parts (engine and carriage, then two carriages), so its merger, if later in the list, can
// merge in the same pass.
void TrainMergeManager::MergePanel_OnTrainMerge() {
    // In list order, so parts merged up by one train can carry on up from the next.
    for (const auto& merger : _trainPartMergers)
        if (Train::TrainPartMerger* m = merger.Get()) m->MergeTrainParts();
    // Merging spawns parts without raising OnTrainAdded, so the recheck has to be made here, once
    // the last merger has run.
    ToggleMergePanelUI();
}

void TrainMergeManager::ToggleMergePanelUI() {
    // A null entry counts as unable to merge; an empty list neither shows nor hides.
    for (const auto& merger : _trainPartMergers) {
        Train::TrainPartMerger* m = merger.Get();
        if (m && m->CheckMergeAvailability()) {
            if (UI::UIManager* hub = UI::UIManager::Instance()) hub->ShowMergeNotification();
            return;
        }
        if (UI::UIManager* hub = UI::UIManager::Instance()) hub->HideMergeNotification();
    }
}

}  // namespace _Game::Managers
