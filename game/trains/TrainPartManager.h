#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Train {
class TrainPart;
}

namespace _Game::Managers {

/// The registry of every active train part of every train, and the global part limit.
class TrainPartManager final : public _Tools::Helpers::Singleton<TrainPartManager> {
    RH_COMPONENT(TrainPartManager)
public:
    /// Every active part, in order of activation. Parts add themselves on enable and remove
    /// themselves on disable (which also runs when their scene unloads), so no entry outlives
    /// its part.
    static inline std::vector<Engine::Ref<Train::TrainPart>> TrainParts;

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        RH_FIELD(v, _maxTrainPartAmount, 1);
    }

    /// True when the active parts of all trains together, engines included, reach the limit.
    bool IsMaxedOut() const { return static_cast<int>(TrainParts.size()) >= _maxTrainPartAmount; }

private:
    int _maxTrainPartAmount = 40;
};

}  // namespace _Game::Managers
