/*
 * Opens closed tracks in list order, one per purchase, and reopens as many as the saved count says
 * when LoadTrack runs. Both paths go through EnableTrack, which takes the front entry off
 * _trackDetails, so that list holds what is still closed while _trackAmount counts what was
 * bought. The starting tracks are separate: during the tutorial they are hidden until the first
 * train addition signal.
 */
#include "game/trains/TrackManager.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/LoadManager.h"
#include "game/flow/Signals.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/Prefs.h"

RH_REGISTER_COMPONENT(_Game::Managers::TrackManager);

namespace _Game::Managers {

using _Tools::Extensions::ComponentExtensions;
using _Tools::Helpers::Prefs;
using Helpers::ConstUtils;

void TrackManager::Start() {
    if (LoadManager* load = LoadManager::Instance();
        ComponentExtensions::IsNotNull(load, "LoadManager", nullptr))
        load->OnGameLoad.Subscribe(this, &TrackManager::LoadManager_OnGameLoad);
    Signals::OnTrackAddition.Subscribe(this, &TrackManager::AddTrack_OnTrackAddition);
    // Past the tutorial the starting tracks keep their scene state, and the reveal below is not
    // subscribed.
    if (Prefs::GetInt(ConstUtils::TUTORIAL_STATUS, 0) != 0) return;
    for (const auto& track : _initialTracks)
        if (Engine::SceneObject* object = track.Get()) object->SetActive(false);
    Signals::OnTrainAddition.Subscribe(this, &TrackManager::AddTrain_OnTrainAddition);
}

void TrackManager::AddTrain_OnTrainAddition(Engine::Action) {
    // The first carriage request shows the starting track, paid for or not; the purchase
    // handler answers the request itself.
    for (const auto& track : _initialTracks)
        if (Engine::SceneObject* object = track.Get()) object->SetActive(true);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    Signals::OnTrainAddition.Unsubscribe(this, &TrackManager::AddTrain_OnTrainAddition);
}

bool TrackManager::EnableTrack() {
    if (_trackDetails.empty()) return false;
    const Train::TrackDetail& next = _trackDetails.front();
    if (Engine::SceneObject* track = next.track.Get()) {
        track->SetActive(true);
        _openedTracks.push_back(next.track);
    }
    if (Train::TrainPartGenerator* train = next.train.Get()) train->IsTrackAvailable(true);
    // next refers into the list, so it must not be used after this erase.
    _trackDetails.erase(_trackDetails.begin());
    return true;
}

int TrackManager::CountOpenTracks() const {
    int open = 0;
    // Entries still in _trackDetails are not looked at, and a track that is inactive itself or
    // through a parent is not counted.
    for (const auto& list : {&_initialTracks, &_openedTracks})
        for (const auto& track : *list)
            if (const Engine::SceneObject* object = track.Get(); object && object->IsActiveInHierarchy())
                ++open;
    return open;
}

void TrackManager::LoadTrack() {
    // The upper bound is taken before the loop starts removing entries. With 3 closed tracks, a
    // saved 2 opens the first two and a saved 5 is read as 3. Reordering the list therefore
    // changes which tracks a save opens.
    _trackAmount =
        Prefs::GetIntInRange(ConstUtils::TRACK_AMOUNT, 0, 0, static_cast<int>(_trackDetails.size()));
    for (int opened = 0; opened < _trackAmount; ++opened) EnableTrack();
}

void TrackManager::AddTrack_OnTrackAddition(Engine::Action callback) {
    // No closed track left: nothing to buy.
    UpgradeManager::Purchase(TrackUpgradeManager::Instance(), "TrackUpgradeManager", OnTrackAdded, callback,
                             [this] { return EnableTrack(); },
                             [this] {
                                 // EnableTrack has already removed the bought entry, so an empty
                                 // list means it was the last one.
                                 if (_trackDetails.empty()) Prefs::SetInt(ConstUtils::TRACK_MAXED_OUT, 1);
                                 _trackAmount += 1;
                                 Prefs::SetInt(ConstUtils::TRACK_AMOUNT, _trackAmount);
                             });
}

}  // namespace _Game::Managers
