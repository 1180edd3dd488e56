#pragma once
// What the interface's panels and pages share: switching a referenced object, finding the hub,
// and whether the first play's staging is over.
#include "engine/core/SceneObject.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/UIManager.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/Prefs.h"

namespace _Game::UI {

/// Shows or hides the referenced object; a missing one is left alone.
inline void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

/// The hub, or nullptr said on the log: a panel subscribes only when the hub is there.
inline UIManager* Hub() {
    return _Tools::Extensions::ComponentExtensions::IsNotNull(UIManager::Instance(), "UIManager", nullptr)
               ? UIManager::Instance()
               : nullptr;
}

/// Whether the first play's tutorial has ended for good.
inline bool TutorialFinished() {
    return _Tools::Helpers::Prefs::GetInt(Helpers::ConstUtils::TUTORIAL_STATUS, 0) != 0;
}

}  // namespace _Game::UI
