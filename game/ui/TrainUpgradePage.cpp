/*
 * While the tutorial is unfinished, hides two objects and waits for one train-addition request,
 * which shows them again and saves the tutorial as finished.
 */
#include "game/ui/TrainUpgradePage.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/AddTrain.h"
#include "game/ui/PanelSupport.h"

RH_REGISTER_COMPONENT(_Game::UI::TrainUpgradePage);

namespace _Game::UI {

using _Game::Helpers::ConstUtils;
using _Game::UI::Upgrade::AddTrain;
using _Tools::Helpers::Prefs;

void TrainUpgradePage::Start() {
    if (TutorialFinished()) return;
    SetActive(_track, false);
    SetActive(_trainIncome, false);
    AddTrain::OnTrainAddition.Subscribe(this, &TrainUpgradePage::AddTrain_OnTrainAddition);
}

void TrainUpgradePage::AddTrain_OnTrainAddition(Engine::Action) {
    SetActive(_track, true);
    SetActive(_trainIncome, true);
    // Saved on the request itself, without looking at whether a purchase went through; the next
    // start then returns early.
    Prefs::SetInt(ConstUtils::TUTORIAL_STATUS, 1);
    // Written only over a 0, so another stored value is kept.
    if (Prefs::GetInt(ConstUtils::FIRST_TIME_PLAYING, 0) == 0)
        Prefs::SetInt(ConstUtils::FIRST_TIME_PLAYING, 1);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    AddTrain::OnTrainAddition.Unsubscribe(this, &TrainUpgradePage::AddTrain_OnTrainAddition);
}

}  // namespace _Game::UI
