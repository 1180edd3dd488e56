#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/path/Path.h"
#include "game/trains/TrainPart.h"
#include "game/trains/TrainPartHolder.h"

namespace _Game::Train {

/// Adds parts at the back of one train and rebuilds the train from its saved length. Sits on
/// the train's scene object beside its TrainPartHolder; new parts become its children.
class TrainPartGenerator final : public Engine::Component {
    RH_COMPONENT(TrainPartGenerator)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _trainPart);
        RH_FIELD(v, _trainEngine);
        RH_FIELD(v, _trainTrack);
        RH_FIELD(v, _gapBetweenParts, 0);
        RH_FIELD(v, _isTrackAvailable);
        RH_FIELD(v, _defaultTrainPartAmount, 0);
    }

    /// Adds one part at the back (an engine and its first carriage on an empty train); false,
    /// and nothing changes, when the train is full. `showEffect` asks for the appearance poof
    /// (the carriage that follows a new engine always gets one).
    bool SpawnPart(bool showEffect);
    /// Rebuilds the train to the length saved under its category (or the default length).
    void LoadTrain();
    /// Whether this train's track is open (only an open train takes merged parts).
    bool IsTrackAvailable() const { return _isTrackAvailable; }
    /// Opens (or closes) this train's track for merging; spawning and loading ignore it.
    void IsTrackAvailable(bool isAvailable) { _isTrackAvailable = isAvailable; }

protected:
    void Awake() override;

private:
    Engine::Ref<TrainPart> _trainPart;
    Engine::Ref<TrainPart> _trainEngine;
    Engine::Ref<Engine::Path> _trainTrack;
    float _gapBetweenParts = 2.5f;
    bool _isTrackAvailable = false;
    int _defaultTrainPartAmount = 0;
    Engine::Ref<TrainPartHolder> _trainPartHolder;
};

}  // namespace _Game::Train
