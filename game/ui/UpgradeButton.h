#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace _Game::Managers {
class UpgradeManager;
}

namespace _Game::UI::Upgrade {

/// One upgrade's button: shows the upgrade's level and price, dims itself while the cash does not
/// cover the price, shows a maxed-out face once the upgrade is exhausted, and on a tap raises its
/// class's purchase request with its own refresh as the callback. It never buys anything itself.
/// Sits on a scene object that also carries the Button control.
class UpgradeButton : public Engine::Component {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _levelText);
        RH_FIELD(v, _cashText);
        RH_FIELD(v, _cashPanel);
        RH_FIELD(v, _maxedOutText);
        RH_FIELD(v, _foregroundImage);
        RH_FIELD(v, _disabledOpacity, 0, 1);
    }
    /// Whether the maxed-out face is shown.
    bool IsMaxedOut() const { return _isMaxedOut; }
    /// The button control on the same object (found on wake).
    Engine::Button* GetButton() const { return _upgradeButton.Get(); }
    /// The labels and face the button shows, for the report (nullptr where the scene set none).
    const Engine::TextLabel* GetLevelText() const { return _levelText.Get(); }
    const Engine::TextLabel* GetCashText() const { return _cashText.Get(); }
    const Engine::Image* GetForegroundImage() const { return _foregroundImage.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// A tap: raises the purchase request.
    virtual void Upgrade() = 0;
    /// Shows the current level, price and state.
    virtual void UpdateValues() { CheckInteractivity(); }
    /// Stops the first-time pulse, where the button has one.
    virtual void KillActiveTween() {}
    /// Re-tests whether the price is affordable.
    virtual void CheckInteractivity() = 0;

    void SetLevelText(int level);
    void SetCashText(float cash);
    void EnableInteraction();
    void DisableInteraction();
    void MaxedOutSetup();

    /// The refresh this button hands to its purchase handler.
    Engine::Action RefreshCallback() { return Engine::Action::Bind(this, &UpgradeButton::UpdateValues); }
    /// UpdateValues of every subclass: level and price of `manager`, then the maxed-out face when
    /// the store holds exactly 1 under `maxedOutKey` (none when empty), else the affordability.
    void ShowValues(const Managers::UpgradeManager* manager, std::string_view managerName,
                    std::string_view maxedOutKey);
    /// Interactable exactly while `manager`'s price is covered.
    void FollowAvailability(const Managers::UpgradeManager* manager);
    /// As FollowAvailability, and the first time on an install that the button is found
    /// affordable it starts pulsing and saves 1 under `pulseKey`.
    void FollowAvailabilityAndPulse(const Managers::UpgradeManager* manager, std::string_view pulseKey);
    /// Stops the pulse without completing it and sets the local scale to `scale`.
    void StopPulse(float scale);

private:
    void Button_OnClick() { Upgrade(); }
    void OnCashChanged() { CheckInteractivity(); }
    void OnZombieDeath(float) { CheckInteractivity(); }

    Engine::Ref<Engine::TextLabel> _levelText;
    Engine::Ref<Engine::TextLabel> _cashText;
    Engine::Ref<Engine::SceneObject> _cashPanel;
    Engine::Ref<Engine::SceneObject> _maxedOutText;
    Engine::Ref<Engine::Image> _foregroundImage;
    float _disabledOpacity = 0.3f;
    Engine::Ref<Engine::Button> _upgradeButton;
    bool _isMaxedOut = false;
};

}  // namespace _Game::UI::Upgrade
