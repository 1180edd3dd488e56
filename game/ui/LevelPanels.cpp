// The panels of a level: start, score, speed-up, merge, fence, hurt, complete, fail, hints.
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/economy/MoneyFormat.h"
#include "game/player/PlayerScore.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/GameManager.h"
#include "game/flow/Inventory.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/Prefs.h"
#include "game/ui/FencePanel.h"
#include "game/ui/HintPulse.h"
#include "game/ui/HurtScreen.h"
#include "game/ui/LevelCompletePanel.h"
#include "game/ui/LevelFailPanel.h"
#include "game/ui/LevelStartPanel.h"
#include "game/ui/MergePanel.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/SpeedUpPanel.h"
#include "game/flow/UIManager.h"

RH_REGISTER_COMPONENT(_Game::UI::HurtScreen);
RH_REGISTER_COMPONENT(_Game::UI::LevelCompletePanel);
RH_REGISTER_COMPONENT(_Game::UI::LevelFailPanel);
// HintPulse itself is not registered: it is the shared base, and only its two final subclasses are
// components of their own.
RH_REGISTER_COMPONENT(_Game::UI::HintHand);
RH_REGISTER_COMPONENT(_Game::UI::HintButton);
RH_REGISTER_COMPONENT(_Game::UI::LevelStartPanel);
RH_REGISTER_COMPONENT(_Game::UI::MergePanel);
RH_REGISTER_COMPONENT(_Game::UI::ScorePanel);
RH_REGISTER_COMPONENT(_Game::UI::SpeedUpPanel);
RH_REGISTER_COMPONENT(_Game::UI::FencePanel);

namespace _Game::UI {

using _Game::Helpers::ConstUtils;
using _Game::Persistent::Inventory;
using _Tools::Extensions::ComponentExtensions;
using _Tools::Helpers::Prefs;

namespace {
// The reference is resolved at each call, so a field left unassigned or an object already gone
// makes the call do nothing.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}
// A hub panel subscribes only when the hub is there, and says so when it is not.
UIManager* Hub() {
    return ComponentExtensions::IsNotNull(UIManager::Instance(), "UIManager", nullptr) ? UIManager::Instance()
                                                                                       : nullptr;
}
}  // namespace

// HurtScreen ------------------------------------------------------------------------------------

void HurtScreen::EnableHurtScreen() {
    if (Engine::Image* image = _hurtImage.Get()) image->GetSceneObject().SetActive(true);
}

void HurtScreen::DisableHurtScreen() {
    if (Engine::Image* image = _hurtImage.Get()) image->GetSceneObject().SetActive(false);
}

void HurtScreen::Start() {
    // Without a hub the panel stays as Awake left it, with its image hidden.
    if (UIManager* hub = Hub()) hub->OnHurt.Subscribe(this, &HurtScreen::FlashHurtScreen);
}

void HurtScreen::OnDestroy() {
    // A fade still running would complete into EndFlash on this panel, so it is ended before the
    // panel is gone.
    if (Engine::Image* image = _hurtImage.Get()) Engine::Tweens::Kill(*image);
}

void HurtScreen::FlashHurtScreen(float duration) {
    Engine::Image* image = _hurtImage.Get();
    // The flag is set before the fade starts and cleared only in EndFlash, so at most one flash
    // from here runs at a time; a request in between is neither queued nor restarts the fade.
    if (_isInTransition || !image) return;
    _isInTransition = true;
    EnableHurtScreen();
    // The duration is one way: with 0.2 the alpha reaches 1 after 0.2 s, the second yoyo loop
    // brings it back by 0.4 s, and then EndFlash runs.
    Engine::Tweens::Fade(*image, 1.0f, duration)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .OnComplete(Engine::Action::Bind(this, &HurtScreen::EndFlash));
}

void HurtScreen::EndFlash() {
    // The image is hidden before the flag is cleared, so a new flash is accepted only once the old
    // one is fully put away.
    DisableHurtScreen();
    _isInTransition = false;
}

// LevelCompletePanel ----------------------------------------------------------------------------

void LevelCompletePanel::EnableUIGroup() { SetActive(_uiPanel, true); }
void LevelCompletePanel::DisableUIGroup() { SetActive(_uiPanel, false); }

void LevelCompletePanel::Start() {
    if (UIManager* hub = Hub())
        hub->OnLevelComplete.Subscribe(this, &LevelCompletePanel::UIManager_OnLevelComplete);
    // Wired whether or not a hub was found; without an announcement the click finds an empty
    // action and does nothing.
    if (Engine::Button* button = _nextButton.Get())
        button->OnClick().Subscribe(this, &LevelCompletePanel::LoadNextScene);
}

void LevelCompletePanel::UIManager_OnLevelComplete(Engine::Action onLoadScene) {
    EnableUIGroup();
    // The callback is kept, not run: the scene change waits for the player's click. A second
    // announcement overwrites the first.
    OnLoadScene = onLoadScene;
}

void LevelCompletePanel::LoadNextScene() {
    // An empty action is tested for because the button is subscribed from Start, before any level
    // has been completed.
    if (OnLoadScene) OnLoadScene();
}

// LevelFailPanel --------------------------------------------------------------------------------

void LevelFailPanel::EnablePanel() {
    if (Engine::Image* image = _transitionImage.Get()) image->GetSceneObject().SetActive(true);
}

void LevelFailPanel::DisablePanel() {
    if (Engine::Image* image = _transitionImage.Get()) image->GetSceneObject().SetActive(false);
}

void LevelFailPanel::Start() {
    if (UIManager* hub = Hub()) hub->OnLevelFail.Subscribe(this, &LevelFailPanel::LevelReloadTransition);
}

void LevelFailPanel::OnDestroy() {
    if (Engine::Image* image = _transitionImage.Get()) Engine::Tweens::Kill(*image);
}

void LevelFailPanel::LevelReloadTransition(float duration, Engine::Action onTransitionComplete) {
    Engine::Image* image = _transitionImage.Get();
    // Returns before anything is shown: with no image, neither the cover nor the callback happens.
    if (!image) return;
    // The image's object is inactive since Awake, so it must be switched on for the fade to be
    // seen.
    EnablePanel();
    Engine::Tween fade = Engine::Tweens::Fade(*image, 1.0f, duration).SetEase(Engine::Ease::Linear);
    // Runs when the alpha reaches 1, so whatever the caller does next happens behind the cover.
    // Nothing here hides the image afterwards.
    if (onTransitionComplete) fade.OnComplete(onTransitionComplete);
}

// HintHand, HintButton --------------------------------------------------------------------------

void HintPulse::Start() {
    Engine::Transform& transform = GetTransform();
    // The target is relative to the scale the object has at Start: 2 with a factor of 1.2 pulses
    // between 2 and 2.4. Unscaled time keeps it going while the game's time scale is 0.
    Engine::Tweens::Scale(transform, transform.GetLocalScale() * _targetScaleFactor, _scaleDuration)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetUnscaled();
}

// An endless tween has no completion to wait for, so it has to be killed explicitly. Only Start
// creates it, which is why enabling again does not bring it back.
void HintPulse::OnDisable() { Engine::Tweens::Kill(GetTransform()); }

// LevelStartPanel -------------------------------------------------------------------------------

void LevelStartPanel::Awake() {
    // Sets all six panels, so the opening view does not depend on which of them were left active
    // in the scene.
    SetActive(_startPanel, true);
    SetActive(_speedUpPanel, false);
    SetActive(_upgradePanel, false);
    SetActive(_fencePanel, false);
    SetActive(_mergePanel, false);
    SetActive(_scorePanel, false);
}

void LevelStartPanel::Start() {
    // The merge prompt needs the hub, but the start button below is wired without it, so the level
    // can still be started.
    if (UIManager* hub = Hub())
        hub->OnMergeNotification.Subscribe(this, &LevelStartPanel::UIManager_OnMergeNotification);
    if (Engine::Button* button = _startButton.Get())
        button->OnClick().Subscribe(this, &LevelStartPanel::LevelStart);
}

void LevelStartPanel::LevelStart() {
    using _Game::Managers::GameManager;
    // A missing GameManager only skips its call; the panels below switch over all the same.
    if (ComponentExtensions::IsNotNull(GameManager::Instance(), "GameManager", nullptr))
        GameManager::Instance()->LevelStart();
    SetActive(_startPanel, false);
    SetActive(_speedUpPanel, true);
    SetActive(_upgradePanel, true);
    SetActive(_fencePanel, true);
    // The merge panel is left out on purpose of this switch: only the hub's notification shows or
    // hides it.
    SetActive(_scorePanel, true);
}

void LevelStartPanel::UIManager_OnMergeNotification(bool isEnable) { SetActive(_mergePanel, isEnable); }

// MergePanel ------------------------------------------------------------------------------------

void MergePanel::Awake() {
    // _mergeButton is not among the visited fields; it is looked up on the transform's object, so
    // only the transform has to be assigned.
    if (Engine::Transform* transform = _mergeButtonTransform.Get())
        _mergeButton = transform->GetSceneObject().GetComponent<Engine::Button>();
    // Subscribed in Awake and not in OnEnable, so showing the prompt repeatedly does not add
    // further subscriptions.
    if (Engine::Button* button = _mergeButton.Get())
        button->OnClick().Subscribe(this, &MergePanel::MergeTrain);
}

void MergePanel::OnEnable() {
    // Started on each enable, since OnDisable kills it. The target is computed from the current
    // scale, which relies on OnDisable having restored it.
    if (Engine::Transform* transform = _mergeButtonTransform.Get())
        Engine::Tweens::Scale(*transform, transform->GetLocalScale() * _targetScaleFactor, _scaleDuration)
            .SetLoops(-1, Engine::LoopType::Yoyo);
}

void MergePanel::OnDisable() {
    if (Engine::Transform* transform = _mergeButtonTransform.Get()) {
        Engine::Tweens::Kill(*transform);
        // Killing the tween leaves the scale wherever the pulse was. Without the reset, a prompt
        // hidden at 1.1 would next pulse towards 1.21 and grow with each showing. The button's
        // resting scale is therefore taken to be 1.
        transform->SetLocalScale(Engine::Vector3(1.0f));
    }
}

// ScorePanel ------------------------------------------------------------------------------------

void ScorePanel::UpdateScoreText() {
    // Reads the cash from the inventory at each call, so the event needs to carry no amount.
    if (Engine::TextLabel* label = _scoreText.Get())
        label->SetText(Helpers::FormatCash(Inventory::GetItemValue(ConstUtils::CASH)));
}

void ScorePanel::Start() {
    // Start only subscribes and does not write the label, which keeps its text until an update
    // arrives.
    if (UIManager* hub = Hub()) hub->OnScoreUpdate.Subscribe(this, &ScorePanel::UpdateScoreText);
}

// SpeedUpPanel ----------------------------------------------------------------------------------

void SpeedUpPanel::Start() {
    if (Engine::Button* button = _speedUpButton.Get()) {
        // Press and release are used instead of a click, so the two handlers bracket the time the
        // button is held.
        button->OnPointerDown().Subscribe(this, &SpeedUpPanel::SpeedUp);
        button->OnPointerUp().Subscribe(this, &SpeedUpPanel::SlowDown);
    }
}

// FencePanel ------------------------------------------------------------------------------------

void FencePanel::Start() {
    // A nonzero flag means the reveal has already happened: the fence is left as the scene has it,
    // without the pulse and without a subscription.
    if (Prefs::GetInt(ConstUtils::FENCE_BUTTON_STATUS, 0) != 0) return;
    SetActive(_fence, false);
    // This listens to PlayerScore's own event, so unlike the hub panels it works without a
    // UIManager.
    Player::PlayerScore::OnScoreUpdate.Subscribe(this, &FencePanel::PlayerScore_OnScoreUpdate);
}

void FencePanel::PlayerScore_OnScoreUpdate() {
    const Managers::FenceUpgradeManager* prices = Managers::FenceUpgradeManager::Instance();
    Engine::SceneObject* fence = _fence.Get();
    // Only a price above the cash holds the reveal back: price 50 with cash 50 passes. A missing
    // manager or fence also waits for the next update.
    if (!prices || !fence || prices->CurrentPrice() > Inventory::GetItemValue(ConstUtils::CASH)) return;
    fence->SetActive(true);
    Engine::Transform& transform = fence->GetTransform();
    // Grows the fence by a tenth and back, one second per full cycle, with no end set here.
    Engine::Tweens::Scale(transform, transform.GetLocalScale() * 1.1f, 0.5f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
    // Saved at the reveal itself, not at a purchase, so the next Start skips the hiding.
    Prefs::SetInt(ConstUtils::FENCE_BUTTON_STATUS, 1);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    Player::PlayerScore::OnScoreUpdate.Unsubscribe(this, &FencePanel::PlayerScore_OnScoreUpdate);
}

}  // namespace _Game::UI
