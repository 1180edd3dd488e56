/*
 * Subscribes to the load event at start and, when it is raised, has each listed generator rebuild
 * its train; without a LoadManager nothing is subscribed.
 */
#include "game/trains/TrainLoadManager.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/LoadManager.h"
#include "game/toolkit/ComponentExtensions.h"

RH_REGISTER_COMPONENT(_Game::Managers::TrainLoadManager);

namespace _Game::Managers {

using _Tools::Extensions::ComponentExtensions;

void TrainLoadManager::Start() {
    if (LoadManager* load = LoadManager::Instance();
        ComponentExtensions::IsNotNull(load, "LoadManager", nullptr))
        load->OnGameLoad.Subscribe(this, &TrainLoadManager::LoadManager_OnGameLoad);
}

// Empty entries are skipped, so one unset generator does not stop the trains after it.
void TrainLoadManager::LoadManager_OnGameLoad() {
    for (const auto& generator : _trainPartGenerators)
        if (Train::TrainPartGenerator* g = generator.Get()) g->LoadTrain();
}

}  // namespace _Game::Managers
