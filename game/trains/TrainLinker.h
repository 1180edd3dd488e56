#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/trains/TrainPartGenerator.h"
#include "game/trains/TrainPartHolder.h"

namespace _Game::Train {

/// Links a train to the train of the next bigger category, which its merges fill.
class TrainLinker final : public Engine::Component {
    RH_COMPONENT(TrainLinker)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _linkedTrainPartGenerator);
        RH_FIELD(v, _linkedTrainPartHolder);
    }

    /// The next category's generator (the merge target), or nullptr.
    TrainPartGenerator* LinkedTrainPartGenerator() const { return _linkedTrainPartGenerator.Get(); }
    /// The next category's holder, or nullptr.
    TrainPartHolder* LinkedTrainPartHolder() const { return _linkedTrainPartHolder.Get(); }

private:
    Engine::Ref<TrainPartGenerator> _linkedTrainPartGenerator;
    Engine::Ref<TrainPartHolder> _linkedTrainPartHolder;
};

}  // namespace _Game::Train
