/*
 * Start reads the saved flag and, while it is 0, hides the fence and listens to PlayerScore; each
 * score update then weighs the price against the cash until the reveal sets the flag and drops the
 * subscription.
 */
#include "game/ui/FencePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/flow/Inventory.h"
#include "game/player/PlayerScore.h"
#include "game/ui/PanelSupport.h"

RH_REGISTER_COMPONENT(_Game::UI::FencePanel);

namespace _Game::UI {

using _Game::Helpers::ConstUtils;
using _Game::Persistent::Inventory;
using _Tools::Helpers::Prefs;

void FencePanel::Start() {
    if (Prefs::GetInt(ConstUtils::FENCE_BUTTON_STATUS, 0) != 0) return;
    SetActive(_fence, false);
    Player::PlayerScore::OnScoreUpdate.Subscribe(this, &FencePanel::PlayerScore_OnScoreUpdate);
}

void FencePanel::PlayerScore_OnScoreUpdate() {
    const Managers::FenceUpgradeManager* prices = Managers::FenceUpgradeManager::Instance();
    Engine::SceneObject* fence = _fence.Get();
    // A price equal to the cash is enough: at 100, cash of 99 returns here and 100 reveals. Any
    // return keeps the subscription, so the next update tries again.
    if (!prices || !fence || prices->CurrentPrice() > Inventory::GetItemValue(ConstUtils::CASH)) return;
    fence->SetActive(true);
    Engine::Transform& transform = fence->GetTransform();
    Engine::Tweens::Scale(transform, transform.GetLocalScale() * 1.1f, 0.5f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
    Prefs::SetInt(ConstUtils::FENCE_BUTTON_STATUS, 1);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    Player::PlayerScore::OnScoreUpdate.Unsubscribe(this, &FencePanel::PlayerScore_OnScoreUpdate);
}

}  // namespace _Game::UI
