#include "app/AutoPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Prefs.h"
#include "game/ui/UpgradeButton.h"

namespace App {
namespace {

// The upgrades and the tab of the page each sits on, in the order ties go.
struct Choice {
    std::string_view button;
    std::string_view tab;
};
constexpr Choice kUpgrades[AutoPlayer::kUpgradeCount] = {
    {"AddTrain", "TrainTab"},           {"BuildUp", "WeaponTab"},      {"AddTrack", "TrainTab"},
    {"TrainIncome", "TrainTab"},        {"WeaponIncome", "WeaponTab"}, {"UpgradeFence", ""},
    {"SpeedModification", "WeaponTab"},
};

Engine::Vector2 ScreenOf(const Engine::InputServer& input) {
    return {float(input.GetScreenWidth()), float(input.GetScreenHeight())};
}

}  // namespace

AutoPlayer::AutoPlayer(Engine::Runtime& runtime, AutoPlayPolicy policy) : _runtime(runtime), _policy(policy) {
    _runtime.AddSystem(Engine::FramePhase::Input, this);
}

AutoPlayer::~AutoPlayer() { _runtime.RemoveSystem(this); }

void AutoPlayer::RunPhase(Engine::FramePhase) {
    if (!_runtime.GetServer<Engine::InputServer>()) return;
    // Game seconds, except while the game is frozen for its start: a person does not wait for
    // a clock that stands still.
    const float scale = Engine::Time::GetTimeScale();
    _sinceTap += scale > 0.0f ? Engine::Time::DeltaTime() : Engine::Time::UnscaledDeltaTime();
    HoldSpeedUp();
    if (_sinceTap < kSecondsBetweenTaps) return;
    if (Decide()) {
        _sinceTap = 0.0f;
        ++_taps;
    }
}

void AutoPlayer::Collect() {
    // The controls come and go with the scenes: gathered once per load.
    const std::size_t loads = _runtime.GetScenesOpened().size();
    if (loads == _collectedAtLoad) return;
    _collectedAtLoad = loads;
    _found.clear();
    for (const auto& scene : _runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(_found, true);
    _buttons.assign(_found.begin(), _found.end());
}

Engine::Button* AutoPlayer::Named(std::string_view name) const {
    for (const Engine::Ref<Engine::Button>& ref : _buttons)
        if (Engine::Button* button = ref.Get(); button && button->GetSceneObject().GetName() == name) return button;
    return nullptr;
}

Engine::Button* AutoPlayer::Find(std::string_view name) {
    Collect();
    Engine::Button* button = Named(name);
    return button && button->IsActiveAndEnabled() ? button : nullptr;
}

bool AutoPlayer::TapOn(Engine::Button& button) {
    Engine::InputServer* input = _runtime.GetServer<Engine::InputServer>();
    const Engine::Vector2 screen = ScreenOf(*input);
    const Engine::Vector2 centre = Engine::ScreenRectOf(button.GetSceneObject(), screen).Center();
    // A person taps what they see: a control covered by another at its centre is not tapped.
    if (auto* events = _runtime.GetServer<Engine::UiEventSystem>();
        events && events->ButtonAt(centre, screen) != &button)
        return false;
    input->InjectTap(centre);
    return true;
}

bool AutoPlayer::Decide() {
    Collect();
    const auto shown = [](const Engine::Button* b) { return b && b->IsActiveAndEnabled(); };
    // The consent screen waits for a tap in a window (headless it goes on by itself).
    if (Engine::Button* consent = Named("Continue"); shown(consent)) return TapOn(*consent);
    if (Engine::Button* start = Named("Start"); shown(start)) return TapOn(*start);
    NoteWhatTheLastTapDid();
    if (Engine::Button* merge = Named("Merge"); shown(merge) && merge->IsInteractable() && TapOn(*merge)) {
        _refused.fill(false);  // a merge makes room for the carriage a full train refused
        return true;
    }

    // Every upgrade it can afford and reach, ranked by the policy.
    std::size_t count = 0;
    for (std::size_t order = 0; order < std::size(kUpgrades); ++order) {
        const Choice& choice = kUpgrades[order];
        Engine::Button* button = Named(choice.button);
        if (!button || !button->IsInteractable() || _refused[order]) continue;
        const auto* upgrade = button->GetSceneObject().GetComponent<_Game::UI::Upgrade::UpgradeButton>();
        if (!upgrade || upgrade->IsMaxedOut() || !upgrade->GetCashText()) continue;
        // What the player can reach: a button shown, or one on a page whose tab is shown (the
        // page alone hides it, not the first play's staging).
        Engine::Button* tab = choice.tab.empty() ? nullptr : Named(choice.tab);
        if (!shown(tab)) tab = nullptr;
        if (!shown(button)) {
            const Engine::SceneObject* page = button->GetSceneObject().GetParent();
            const bool onHiddenPage = button->GetSceneObject().IsActiveSelf() && page && page->GetParent() &&
                                      page->GetParent()->IsActiveInHierarchy();
            if (!tab || !onHiddenPage) continue;
        }
        // Buttons show their prices in the invariant format, which strtof reads back.
        const float price = std::strtof(upgrade->GetCashText()->GetText().c_str(), nullptr);
        const int level = upgrade->GetLevelText() ? std::atoi(upgrade->GetLevelText()->GetText().c_str()) : 0;
        _candidates[count++] = {button, tab, price, level, int(order)};
    }
    const auto first = _candidates.begin(), last = first + count;
    std::sort(first, last, [this](const Candidate& a, const Candidate& b) { return Ranks(a, b); });

    // The best one it can tap; a button on a page not shown, or covered by the other page
    // drawn over it, is reached through its tab. Were a tab's page to stay covered after it
    // was tapped, the next one in the ranking goes, so the player never stands still while
    // something it can afford is in reach.
    for (auto it = first; it != last; ++it) {
        if (shown(it->button) && TapOn(*it->button)) {
            _lastTab = nullptr;
            _tappedOrder = it->order;
            _tappedLevel = it->level;
            return true;
        }
        if (!it->tab || it->tab == _lastTab) continue;
        if (TapOn(*it->tab)) {
            _lastTab = it->tab;
            return true;
        }
    }
    _lastTab = nullptr;
    return false;
}

int AutoPlayer::LevelOf(std::size_t order) const {
    const Engine::Button* button = Named(kUpgrades[order].button);
    const auto* upgrade =
        button ? button->GetSceneObject().GetComponent<_Game::UI::Upgrade::UpgradeButton>() : nullptr;
    if (!upgrade || !upgrade->GetLevelText()) return -1;
    return std::atoi(upgrade->GetLevelText()->GetText().c_str());
}

void AutoPlayer::NoteWhatTheLastTapDid() {
    int sum = 0;
    for (std::size_t order = 0; order < std::size(kUpgrades); ++order) sum += LevelOf(order);
    // Any purchase moves the game on: what was refused before may go now.
    if (sum != _levelSum) _refused.fill(false);
    _levelSum = sum;
    if (_tappedOrder >= 0 && LevelOf(std::size_t(_tappedOrder)) == _tappedLevel) _refused[_tappedOrder] = true;
    _tappedOrder = -1;
}

bool AutoPlayer::Ranks(const Candidate& a, const Candidate& b) const {
    // Of two upgrades at one price, the one bought less often helps more: a first track or
    // income does more than a fifth carriage.
    if (_policy == AutoPlayPolicy::LeastBought && a.level != b.level) return a.level < b.level;
    if (a.price != b.price) return a.price < b.price;
    if (a.level != b.level) return a.level < b.level;
    return a.order < b.order;
}

void AutoPlayer::HoldSpeedUp() {
    // The speed-up control runs the game at the factor bought so far, and a new game already
    // has one above 1: a person who sees the control holds it from the start.
    const int speedLevel = _Tools::Helpers::Prefs::GetInt(_Game::Helpers::ConstUtils::WEAPON_SPEED_LEVEL, 1);
    Engine::InputServer* input = _runtime.GetServer<Engine::InputServer>();
    if (_heldFinger >= 0) {
        bool down = false;
        for (int i = 0; i < input->GetTouchCount(); ++i)
            down = down || input->GetTouch(i).fingerId == _heldFinger;
        // A speed bought while holding applies from the next press, so a person lets go and
        // presses again; a finger taken away (the window lost focus) is put back.
        if (down && speedLevel == _heldAtLevel) return;
        if (down) input->EndInjectedTouch(_heldFinger);
        _heldFinger = -1;
        return;  // pressed again from the next frame, once the lift has been seen
    }
    Engine::Button* speedUp = Find("SpeedUp");
    if (!speedUp) return;
    _heldFinger =
        input->BeginInjectedTouch(Engine::ScreenRectOf(speedUp->GetSceneObject(), ScreenOf(*input)).Center());
    _heldAtLevel = speedLevel;
}

}  // namespace App
