#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"

namespace _Game::Gun {

/// One tower model: its tower pieces and its gun, shown together and replaced together.
struct WeaponRecord {
    std::vector<Engine::Ref<Engine::SceneObject>> towers;
    Engine::Ref<Engine::SceneObject> gun;

    void VisitFields(Engine::FieldVisitor& v) {
        RH_FIELD(v, towers);
        RH_FIELD(v, gun);
    }
};

}  // namespace _Game::Gun
