/*
 * Leads a first play through two steps by showing and hiding tabs and pages. Start leaves only the
 * weapon side visible, a build-up request opens the train side, and a train request shows the
 * weapon tab. The tutorial status is read here but not written, so the steps repeat on each start
 * until it is saved elsewhere.
 */
#include "game/ui/UpgradePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/ui/AddTrain.h"
#include "game/ui/BuildUp.h"
#include "game/ui/PanelSupport.h"

RH_REGISTER_COMPONENT(_Game::UI::UpgradePanel);

namespace _Game::UI {

using _Game::UI::Upgrade::AddTrain;
using _Game::UI::Upgrade::BuildUp;

void UpgradePanel::Start() {
    if (TutorialFinished()) return;
    if (Engine::SceneObject* tab = _trainTab.Get()) {
        // Ordered while still to be hidden, so the tab lies behind the weapon tab when it is
        // revealed.
        tab->GetTransform().SetAsFirstSibling();
        tab->SetActive(false);
    }
    SetActive(_trainPage, false);
    if (Engine::SceneObject* tab = _weaponTab.Get()) {
        tab->GetTransform().SetAsLastSibling();
        tab->SetActive(true);
    }
    SetActive(_weaponPage, true);
    BuildUp::OnWeaponBuildUp.Subscribe(this, &UpgradePanel::BuildUp_OnWeaponBuildUp);
    AddTrain::OnTrainAddition.Subscribe(this, &UpgradePanel::AddTrain_OnTrainAddition);
}

void UpgradePanel::BuildUp_OnWeaponBuildUp(Engine::Action) {
    if (Engine::SceneObject* tab = _trainTab.Get()) {
        tab->SetActive(true);
        Engine::Transform& transform = tab->GetTransform();
        // Loops until a click on the tab kills it, as nothing in this class stops the tween.
        Engine::Tweens::Scale(transform, transform.GetLocalScale() * 1.1f, 0.5f)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    SetActive(_trainPage, true);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    BuildUp::OnWeaponBuildUp.Unsubscribe(this, &UpgradePanel::BuildUp_OnWeaponBuildUp);
}

void UpgradePanel::AddTrain_OnTrainAddition(Engine::Action) {
    SetActive(_weaponTab, true);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    AddTrain::OnTrainAddition.Unsubscribe(this, &UpgradePanel::AddTrain_OnTrainAddition);
}

}  // namespace _Game::UI
