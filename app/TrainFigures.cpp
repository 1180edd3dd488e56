/*
 * Lists the active parts of each train under its category, read from the part holders found in the
 * loaded scenes.
 */
#include "app/TrainFigures.h"

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "game/trains/TrainPart.h"
#include "game/trains/TrainPartHolder.h"
#include "game/trains/TrainTrackFollower.h"

namespace App {

void AddTrainFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime) {
    using _Game::Train::TrainCategory;
    // The four categories named here get an empty list first, so one without a holder still shows
    // as [] and their order is fixed.
    nlohmann::ordered_json parts = nlohmann::ordered_json::object();
    for (TrainCategory c :
         {TrainCategory::Small, TrainCategory::Medium, TrainCategory::Large, TrainCategory::SuperLarge})
        parts[Engine::EnumToString(c)] = nlohmann::ordered_json::array();
    std::vector<_Game::Train::TrainPartHolder*> holders;
    for (const auto& scene : runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(holders, true);
    for (const auto* holder : holders) {
        nlohmann::ordered_json& list = parts[Engine::EnumToString(holder->GetTrainCategory())];
        for (int i = 0; i < holder->GetTrainLength(); ++i) {
            const _Game::Train::TrainPart* part = holder->GetPart(i);
            // Empty slots and inactive parts are passed over, so a position in the list need not
            // be the slot number: with slot 1 inactive, slot 2 lands at index 1.
            if (!part || !part->GetSceneObject().IsActiveInHierarchy()) continue;
            // A part without a follower reports a distance of 0.
            const _Game::Train::TrainTrackFollower* follower = part->GetFollower();
            list.push_back({{"distance", follower ? follower->GetDistanceTravelled() : 0.0f},
                            {"trail", part->IsTrailShown()}});
        }
    }
    report["train_parts"] = parts;
}

}  // namespace App
