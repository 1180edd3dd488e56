#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/toolkit/Singleton.h"
#include "game/trains/TrackDetail.h"

namespace _Game::Managers {

/// Opens the closed tracks one at a time, in list order, as the player buys them, and re-opens
/// the saved number at game load. During the tutorial it hides the starting track until the
/// first carriage request.
class TrackManager final : public _Tools::Helpers::Singleton<TrackManager> {
    RH_COMPONENT(TrackManager)
public:
    /// Raised after a bought track has been opened, before the track price advances.
    Engine::Event<> OnTrackAdded;

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        RH_FIELD(v, _initialTracks);
        RH_FIELD(v, _trackDetails);
    }

    /// Opens the next closed track; false when none is left.
    bool EnableTrack();
    /// Re-opens the saved number of tracks, without charging or announcing anything.
    void LoadTrack();
    /// Tracks opened beyond the starting ones.
    int GetTrackAmount() const { return _trackAmount; }
    /// The tracks shown on the field now: the starting ones and those opened since.
    int CountOpenTracks() const;

protected:
    void Start() override;

private:
    void LoadManager_OnGameLoad() { LoadTrack(); }
    void AddTrack_OnTrackAddition(Engine::Action callback);
    void AddTrain_OnTrainAddition(Engine::Action callback);

    std::vector<Engine::Ref<Engine::SceneObject>> _initialTracks;
    std::vector<Train::TrackDetail> _trackDetails;
    std::vector<Engine::Ref<Engine::SceneObject>> _openedTracks;
    int _trackAmount = 0;
};

}  // namespace _Game::Managers
