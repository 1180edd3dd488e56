/*
 * Holds the behaviour the upgrade buttons share. Waking finds the button control and hooks the
 * tap; starting draws level, price and state, then listens for zombie deaths and cash changes,
 * which only re-test the price. Subclasses supply the manager and the request and call the helpers
 * here. Once the maxed-out flag is set, nothing clears it.
 */
#include "game/ui/UpgradeButton.h"

#include "engine/tween/Tweens.h"
#include "game/economy/MoneyFormat.h"
#include "game/player/PlayerScore.h"
#include "game/economy/UpgradeManager.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/zombies/ZombieHealth.h"
#include "game/toolkit/Prefs.h"

namespace _Game::UI::Upgrade {

using _Game::Enemy::ZombieHealth;
using _Game::Player::PlayerScore;
using _Tools::Extensions::ComponentExtensions;
using _Tools::Helpers::Prefs;

namespace {
// Replaces the alpha alone, so the colour from the scene is kept.
void SetAlpha(Engine::Image* image, float alpha) {
    if (!image) return;
    Engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}
void SetAlpha(Engine::TextLabel* label, float alpha) {
    if (!label) return;
    Engine::Color color = label->GetColor();
    color.a = alpha;
    label->SetColor(color);
}
}  // namespace

void UpgradeButton::Awake() {
    _upgradeButton = GetSceneObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _upgradeButton.Get())
        button->OnClick().Subscribe(this, &UpgradeButton::Button_OnClick);
}

void UpgradeButton::Start() {
    // Needs the control found on wake, because this first draw already enables or disables it.
    UpdateValues();
    ZombieHealth::OnZombieDeath.Subscribe(this, &UpgradeButton::OnZombieDeath);
    PlayerScore::OnScoreUpdate.Subscribe(this, &UpgradeButton::OnCashChanged);
}

void UpgradeButton::OnDestroy() {
    KillActiveTween();
}

void UpgradeButton::SetLevelText(int level) {
    if (Engine::TextLabel* label = _levelText.Get()) label->SetText(std::to_string(level));
}

void UpgradeButton::SetCashText(float cash) {
    if (Engine::TextLabel* label = _cashText.Get()) label->SetText(Helpers::FormatMoney(cash));
}

void UpgradeButton::EnableInteraction() {
    if (Engine::Button* button = _upgradeButton.Get()) button->SetInteractable(true);
    SetAlpha(_foregroundImage.Get(), 1.0f);
    SetAlpha(_levelText.Get(), 1.0f);
}

void UpgradeButton::DisableInteraction() {
    if (Engine::Button* button = _upgradeButton.Get()) button->SetInteractable(false);
    SetAlpha(_foregroundImage.Get(), _disabledOpacity);
    SetAlpha(_levelText.Get(), _disabledOpacity);
}

void UpgradeButton::MaxedOutSetup() {
    // Subclasses test this flag before they re-check the price, which is what makes the disabled
    // look below last.
    _isMaxedOut = true;
    if (Engine::SceneObject* panel = _cashPanel.Get()) panel->SetActive(false);
    if (Engine::SceneObject* maxed = _maxedOutText.Get()) maxed->SetActive(true);
    DisableInteraction();
}

void UpgradeButton::ShowValues(const Managers::UpgradeManager* manager, std::string_view managerName,
                               std::string_view maxedOutKey) {
    // Without its price list the button has nothing true to show; it says so once and stays as
    // the scene laid it out.
    if (!ComponentExtensions::IsNotNull(manager, managerName, nullptr)) return;
    SetLevelText(manager->CurrentLevel());
    SetCashText(manager->CurrentPrice());
    // Level and price are written even for an exhausted upgrade; the early return keeps the
    // affordability check from running after the maxed-out setup.
    if (!maxedOutKey.empty() && Prefs::GetInt(maxedOutKey, 0) == 1) {
        MaxedOutSetup();
        return;
    }
    CheckInteractivity();
}

void UpgradeButton::FollowAvailability(const Managers::UpgradeManager* manager) {
    // Without a manager the button keeps its current look.
    if (!manager) return;
    if (manager->CheckAvailability())
        EnableInteraction();
    else
        DisableInteraction();
}

void UpgradeButton::FollowAvailabilityAndPulse(const Managers::UpgradeManager* manager,
                                               std::string_view pulseKey) {
    if (!manager) return;
    if (!manager->CheckAvailability()) {
        DisableInteraction();
        return;
    }
    EnableInteraction();
    if (Prefs::GetInt(pulseKey, 0) != 0) return;
    Engine::Transform& transform = GetTransform();
    // A scale of 1 gets a target of 1.1, and the yoyo loop swings between the two until the tween
    // is killed.
    Engine::Tweens::Scale(transform, transform.GetLocalScale() * 1.1f, 0.5f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
    // Saved when the pulse starts, not when it is tapped. The next cash change therefore cannot
    // start a second tween from an already enlarged scale.
    Prefs::SetInt(pulseKey, 1);
}

void UpgradeButton::StopPulse(float scale) {
    // The kill must come first, since a live tween would overwrite the scale set after it.
    Engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale(Engine::Vector3(scale));
}

}  // namespace _Game::UI::Upgrade
