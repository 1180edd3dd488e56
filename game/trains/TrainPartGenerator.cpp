#include "game/trains/TrainPartGenerator.h"

#include "engine/core/ComponentRegistry.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/Prefs.h"
#include "game/trains/TrainPart.h"
#include "game/trains/TrainPartHolder.h"
#include "game/trains/TrainTrackFollower.h"

RH_REGISTER_COMPONENT(_Game::Train::TrainPartGenerator);

namespace _Game::Train {

using _Tools::Extensions::ComponentExtensions;
using _Tools::Helpers::Prefs;

void TrainPartGenerator::Awake() { _trainPartHolder = GetComponent<TrainPartHolder>(); }

bool TrainPartGenerator::SpawnPart(bool showEffect) {
    TrainPartHolder* holder = _trainPartHolder.Get();
    if (!ComponentExtensions::IsNotNull(holder, "TrainPartHolder", &GetTransform())) return false;
    if (holder->IsMaxedOut()) return false;

    const bool isEmpty = holder->GetTrainLength() == 0;
    TrainPart* prototype = isEmpty ? _trainEngine.Get() : _trainPart.Get();
    if (!ComponentExtensions::IsNotNull(prototype, isEmpty ? "_trainEngine" : "_trainPart", &GetTransform()))
        return false;
    TrainPart* part = prototype->GetTrainPart();
    if (!part) return false;
    TrainTrackFollower* follower = part->GetFollower();
    if (!ComponentExtensions::IsNotNull(follower, "TrainTrackFollower", &part->GetTransform())) {
        part->ReturnToPool();
        return false;
    }

    part->GetTransform().SetParent(&GetTransform(), true);
    follower->AssignTrack(_trainTrack.Get());
    const TrainTrackFollower* last = isEmpty ? nullptr : holder->GetLastPart();
    follower->SetDistanceTravelled(last ? last->GetDistanceTravelled() - _gapBetweenParts : 0.0f);
    holder->AddTrainPart(part);
    if (showEffect) StartRoutine(part->ShowPoofEffect());
    // A lone engine is never left on a track: its first carriage follows at once.
    if (holder->GetTrainLength() == 1) SpawnPart(true);
    return true;
}

void TrainPartGenerator::LoadTrain() {
    TrainPartHolder* holder = _trainPartHolder.Get();
    if (!ComponentExtensions::IsNotNull(holder, "TrainPartHolder", &GetTransform())) return;
    const int length = Prefs::GetIntInRange(Engine::EnumToString(holder->GetTrainCategory()),
                                            _defaultTrainPartAmount, 0, holder->GetMaxPartAmount());
    // The first spawn brings engine and carriage, each further one a carriage. Once the train
    // is full every further spawn is refused, so a length beyond the limit
    // could not be played; the load reads it as the limit.
    int spawns = 0;
    while (spawns < length - 1 && SpawnPart(false)) ++spawns;
    // Started after the spawns' trail routines with the same wait, so it runs after them.
    StartRoutine(holder->ClearTrailOnLoad());
}

}  // namespace _Game::Train
