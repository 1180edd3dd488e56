#pragma once
#include <string_view>

#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/TrainPart.h"

namespace _Game::Train {

/// A train part that lives in the pool of its own class `Self`. `Self::PoolName` names that
/// pool in the report of a missing one.
template <class Self>
class PooledTrainPart : public TrainPart {
public:
    TrainPart* FindCorrectPart() override {
        auto* pool = _Tools::Helpers::GenericObjectPool<Self>::Instance();
        if (!_Tools::Extensions::ComponentExtensions::IsNotNull(pool, Self::PoolName, nullptr))
            return nullptr;
        return pool->Get();
    }

    void ReturnToPool() override {
        auto* pool = _Tools::Helpers::GenericObjectPool<Self>::Instance();
        if (!_Tools::Extensions::ComponentExtensions::IsNotNull(pool, Self::PoolName, nullptr)) {
            // Without a pool the part still leaves play, so the train and the registry stay true.
            GetSceneObject().SetActive(false);
            return;
        }
        pool->ReturnToPool(static_cast<Self*>(this));
    }
};

}  // namespace _Game::Train
