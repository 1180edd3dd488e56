#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/trains/TrainPartGenerator.h"

namespace _Game::Train {

/// One closed track: the train that runs on it and its visible object (inactive while closed).
struct TrackDetail {
    Engine::Ref<TrainPartGenerator> train;
    Engine::Ref<Engine::SceneObject> track;

    void VisitFields(Engine::FieldVisitor& v) {
        RH_FIELD(v, train);
        RH_FIELD(v, track);
    }
};

}  // namespace _Game::Train
