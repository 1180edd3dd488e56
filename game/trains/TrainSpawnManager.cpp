/*
 * Answers the carriage purchase signal by handing UpgradeManager::Purchase two steps: one that
 * tries to add the part and one for the effects that follow. The price and the announcement are
 * left to Purchase, which receives the upgrade manager, the OnTrainAdded event and the caller's
 * callback.
 */
#include "game/trains/TrainSpawnManager.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/Signals.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/Prefs.h"
#include "game/toolkit/VibrationUtils.h"
#include "game/trains/TrainPartManager.h"

RH_REGISTER_COMPONENT(_Game::Managers::TrainSpawnManager);

namespace _Game::Managers {

using _Tools::Extensions::ComponentExtensions;
using _Tools::Helpers::Prefs;
using _Tools::Helpers::VibrationScale;
using _Tools::Helpers::VibrationUtils;

void TrainSpawnManager::Start() {
    Signals::OnTrainAddition.Subscribe(this, &TrainSpawnManager::AddTrain_OnTrainAddition);
}

void TrainSpawnManager::AddTrain_OnTrainAddition(Engine::Action callback) {
    UpgradeManager::Purchase(
        TrainUpgradeManager::Instance(), "TrainUpgradeManager", OnTrainAdded, callback,
        [this] {
            // A full train (or none): nothing to buy.
            Train::TrainPartGenerator* generator = _trainPartGenerator.Get();
            // The null test comes first, so SpawnPart is not reached without a generator. On an
            // empty train one purchase brings two parts, engine and carriage.
            return ComponentExtensions::IsNotNull(generator, "TrainPartGenerator", &GetTransform()) &&
                   generator->SpawnPart(true);
        },
        [] {
            VibrationUtils::VibrateDevice(VibrationScale::Medium);
            // The limit counts the active parts of all trains, not just this one. It is tested
            // with "at least", so a step from 39 to 41 past a limit of 40 still sets the flag.
            if (TrainPartManager* parts = TrainPartManager::Instance();
                ComponentExtensions::IsNotNull(parts, "TrainPartManager", nullptr) && parts->IsMaxedOut())
                Prefs::SetInt(Helpers::ConstUtils::TRAIN_MAXED_OUT, 1);
        });
}

}  // namespace _Game::Managers
