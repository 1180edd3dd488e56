#pragma once
#include "engine/core/Event.h"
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

protected:
    void Start() override;
};

}  // namespace _Game::UI
