#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/toolkit/Singleton.h"

namespace _Game::UI {

/// The hub between the game and its interface: loads the interface scene on top of the level and
/// relays announcements to the panels.
class UIManager final : public _Tools::Helpers::Singleton<UIManager> {
    RH_COMPONENT(UIManager)
public:
    Engine::Event<float> OnHurt;
    Engine::Event<Engine::Action> OnLevelComplete;
    Engine::Event<float, Engine::Action> OnLevelFail;
    Engine::Event<> OnScoreUpdate;
    Engine::Event<bool> OnMergeNotification;

    /// The cash changed: the cash label refreshes.
    void UpdateScore() {
        if (OnScoreUpdate.HasSubscribers()) OnScoreUpdate.Raise();
    }
    void ShowMergeNotification() {
        if (OnMergeNotification.HasSubscribers()) OnMergeNotification.Raise(true);
    }
    void HideMergeNotification() {
        if (OnMergeNotification.HasSubscribers()) OnMergeNotification.Raise(false);
    }
    /// Flashes the hurt screen over `duration` seconds there and as long back.
    void FlashHurtScreen(float duration) {
        if (OnHurt.HasSubscribers()) OnHurt.Raise(duration);
    }
    /// Shows the level-complete screen after `delay` seconds of game time; its control then calls
    /// `onLoadScene`.
    void LevelComplete(float delay, Engine::Action onLoadScene) {
        StartRoutine(LevelCompleteUIRoutine(delay, onLoadScene));
    }
    /// Fades the level-fail cover in over `duration` seconds, then calls `onTransitionComplete`.
    void LevelReloadTransition(float duration, Engine::Action onTransitionComplete) {
        if (OnLevelFail.HasSubscribers()) OnLevelFail.Raise(duration, onTransitionComplete);
    }

protected:
    void Start() override;

private:
    Engine::Routine LevelCompleteUIRoutine(float delay, Engine::Action onLoadScene);
};

}  // namespace _Game::UI
