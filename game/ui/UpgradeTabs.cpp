// The upgrade panel's tabs and pages, and the staging of a first play.
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Prefs.h"
#include "game/ui/AddTrain.h"
#include "game/ui/BuildUp.h"
#include "game/ui/TabButton.h"
#include "game/ui/TabGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/TrainUpgradePage.h"
#include "game/ui/UpgradePanel.h"
#include "game/ui/WeaponUpgradePage.h"

RH_REGISTER_COMPONENT(_Game::UI::TabButton);
RH_REGISTER_COMPONENT(_Game::UI::TabGroup);
RH_REGISTER_COMPONENT(_Game::UI::UpgradePanel);
RH_REGISTER_COMPONENT(_Game::UI::TrainUpgradePage);
RH_REGISTER_COMPONENT(_Game::UI::WeaponUpgradePage);

namespace _Game::UI {

using _Game::Helpers::ConstUtils;
using _Game::UI::Upgrade::AddTrain;
using _Game::UI::Upgrade::BuildUp;
using _Tools::Helpers::Prefs;

namespace {
// An unset scene reference is skipped, so the staging still works with parts of the layout left
// out.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}
// A missing entry reads as 0, which means unfinished, so a fresh install goes through the staging.
bool TutorialFinished() { return Prefs::GetInt(ConstUtils::TUTORIAL_STATUS, 0) != 0; }
}  // namespace

// TabButton -------------------------------------------------------------------------------------

void TabButton::Start() {
    // The tab joins before it hooks its clicks, so the group already holds it when the first
    // selection arrives.
    if (TabGroup* group = _tabGroup.Get()) group->Subscribe(*this);
    _button = GetSceneObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get()) button->OnClick().Subscribe(this, &TabButton::OnPointerClick);
}

void TabButton::OnDestroy() {
    // The reveal pulse has no end of its own, so it must not be left running on a transform that
    // is going away.
    Engine::Tweens::Kill(GetTransform());
}

void TabButton::OnPointerClick() {
    // A tab without a group switches no page but still has its pulse ended and its scale reset.
    if (TabGroup* group = _tabGroup.Get()) group->OnTabSelected(*this);
    // Ends the train tab's reveal pulse.
    Engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale(Engine::Vector3(1.0f));
}

// TabGroup --------------------------------------------------------------------------------------

namespace {
// Keeps the red, green and blue of the face; a tab without an image is left as it is.
void SetTabOpacity(TabButton& tab, float opacity) {
    if (Engine::Image* face = tab.GetComponent<Engine::Image>()) {
        Engine::Color color = face->GetColor();
        color.a = opacity;
        face->SetColor(color);
    }
}
}  // namespace

void TabGroup::Subscribe(TabButton& tabButton) {
    // There is no test for duplicates, so a tab should subscribe once, as its Start does.
    _tabButtons.emplace_back(&tabButton);
    // Marked as the page the scene shows: the tab of a hidden page starts faded.
    const auto page = static_cast<std::size_t>(tabButton.Id());
    // With two pages, id 1 reads the second; id 2, or a negative id that wraps to a huge index,
    // gives null and a faded tab.
    const Engine::SceneObject* shown = page < _pagesToSwap.size() ? _pagesToSwap[page].Get() : nullptr;
    SetTabOpacity(tabButton, shown && shown->IsActiveSelf() ? 1.0f : _unselectedOpacity);
}

void TabGroup::OnTabSelected(TabButton& tabButton) {
    for (const Engine::Ref<TabButton>& tab : _tabButtons) {
        TabButton* t = tab.Get();
        if (!t) continue;
        // Moving the others to the start reverses their order. With A, B, C and B chosen, the
        // steps give A B C, then A C B, then C A B, so B ends up last.
        if (t == &tabButton)
            t->GetTransform().SetAsLastSibling();
        else
            t->GetTransform().SetAsFirstSibling();
        SetTabOpacity(*t, t == &tabButton ? 1.0f : _unselectedOpacity);
    }
    // With three pages and id 1 the pages are set to off, on, off.
    for (std::size_t i = 0; i < _pagesToSwap.size(); ++i)
        SetActive(_pagesToSwap[i], static_cast<int>(i) == tabButton.Id());
}

// UpgradePanel ----------------------------------------------------------------------------------

void UpgradePanel::Start() {
    // Returns before subscribing, so on later runs neither handler below can fire and the scene's
    // layout stands.
    if (TutorialFinished()) return;
    if (Engine::SceneObject* tab = _trainTab.Get()) {
        tab->GetTransform().SetAsFirstSibling();
        tab->SetActive(false);
    }
    SetActive(_trainPage, false);
    if (Engine::SceneObject* tab = _weaponTab.Get()) {
        tab->GetTransform().SetAsLastSibling();
        tab->SetActive(true);
    }
    SetActive(_weaponPage, true);
    // Each handler removes only its own subscription, so the two requests are waited for
    // independently and may come in either order.
    BuildUp::OnWeaponBuildUp.Subscribe(this, &UpgradePanel::BuildUp_OnWeaponBuildUp);
    AddTrain::OnTrainAddition.Subscribe(this, &UpgradePanel::AddTrain_OnTrainAddition);
}

void UpgradePanel::BuildUp_OnWeaponBuildUp(Engine::Action) {
    if (Engine::SceneObject* tab = _trainTab.Get()) {
        tab->SetActive(true);
        Engine::Transform& transform = tab->GetTransform();
        // The target is taken from the current scale, 1 to 1.1. A second run in mid-pulse could
        // start from 1.1 and aim for 1.21, which ending the subscription below prevents.
        Engine::Tweens::Scale(transform, transform.GetLocalScale() * 1.1f, 0.5f)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    SetActive(_trainPage, true);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    BuildUp::OnWeaponBuildUp.Unsubscribe(this, &UpgradePanel::BuildUp_OnWeaponBuildUp);
}

void UpgradePanel::AddTrain_OnTrainAddition(Engine::Action) {
    // Only the tab appears; the pages and the sibling order stay as they are.
    SetActive(_weaponTab, true);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    AddTrain::OnTrainAddition.Unsubscribe(this, &UpgradePanel::AddTrain_OnTrainAddition);
}

// TrainUpgradePage ------------------------------------------------------------------------------

void TrainUpgradePage::Start() {
    if (TutorialFinished()) return;
    SetActive(_track, false);
    SetActive(_trainIncome, false);
    // Subscribed only during an unfinished tutorial, so the handler's writes to the store happen
    // in no other case.
    AddTrain::OnTrainAddition.Subscribe(this, &TrainUpgradePage::AddTrain_OnTrainAddition);
}

// The refresh callback is ignored, as it belongs to the purchase handler; this listener uses the
// request purely as a signal.
void TrainUpgradePage::AddTrain_OnTrainAddition(Engine::Action) {
    SetActive(_track, true);
    SetActive(_trainIncome, true);
    // The other panels test this status only in Start, so saving it here does not disturb
    // listeners still waiting for the same request.
    Prefs::SetInt(ConstUtils::TUTORIAL_STATUS, 1);
    if (Prefs::GetInt(ConstUtils::FIRST_TIME_PLAYING, 0) == 0)
        Prefs::SetInt(ConstUtils::FIRST_TIME_PLAYING, 1);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    AddTrain::OnTrainAddition.Unsubscribe(this, &TrainUpgradePage::AddTrain_OnTrainAddition);
}

// WeaponUpgradePage -----------------------------------------------------------------------------

void WeaponUpgradePage::Start() {
    if (TutorialFinished()) return;
    SetActive(_weaponSpeedUp, false);
    SetActive(_weaponIncome, false);
    // Waits for a train request, not a weapon one, so speed and income stay hidden through the
    // build-up step.
    AddTrain::OnTrainAddition.Subscribe(this, &WeaponUpgradePage::AddTrain_OnTrainAddition);
}

// Saves no status itself: TrainUpgradePage does that on the same event, and the order in which the
// two listeners run makes no difference.
void WeaponUpgradePage::AddTrain_OnTrainAddition(Engine::Action) {
    SetActive(_weaponSpeedUp, true);
    SetActive(_weaponIncome, true);
    // A one-time reveal: it ends its own subscription, long before its owner goes.
    AddTrain::OnTrainAddition.Unsubscribe(this, &WeaponUpgradePage::AddTrain_OnTrainAddition);
}

}  // namespace _Game::UI
