#include "game/ui/WeaponUpgradePage.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/AddTrain.h"
#include "game/ui/PanelSupport.h"

RH_REGISTER_COMPONENT(_Game::UI::WeaponUpgradePage);

namespace _Game::UI {

using _Game::UI::Upgrade::AddTrain;

void WeaponUpgradePage::Start() {
    if (TutorialFinished()) return;
    SetActive(_weaponSpeedUp, false);
    SetActive(_weaponIncome, false);
    AddTrain::OnTrainAddition.Subscribe(this, &WeaponUpgradePage::AddTrain_OnTrainAddition);
}

void WeaponUpgradePage::AddTrain_OnTrainAddition(Engine::Action) {
    SetActive(_weaponSpeedUp, true);
    SetActive(_weaponIncome, true);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    AddTrain::OnTrainAddition.Unsubscribe(this, &WeaponUpgradePage::AddTrain_OnTrainAddition);
}

}  // namespace _Game::UI
