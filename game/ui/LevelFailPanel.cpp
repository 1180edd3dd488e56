/*
 * Covers the screen on the hub's fail event by showing an image and fading it in, then hands
 * control back through the caller's callback.
 */
#include "game/ui/LevelFailPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/ui/PanelSupport.h"

RH_REGISTER_COMPONENT(_Game::UI::LevelFailPanel);

namespace _Game::UI {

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
    // Ends a fade still running on the image when the panel is destroyed.
    if (Engine::Image* image = _transitionImage.Get()) Engine::Tweens::Kill(*image);
}

void LevelFailPanel::LevelReloadTransition(float duration, Engine::Action onTransitionComplete) {
    Engine::Image* image = _transitionImage.Get();
    // With no image there is no fade, and the callback is not invoked.
    if (!image) return;
    EnablePanel();
    Engine::Tween fade = Engine::Tweens::Fade(*image, 1.0f, duration).SetEase(Engine::Ease::Linear);
    // The callback is optional; without one the fade simply ends with the cover shown.
    if (onTransitionComplete) fade.OnComplete(onTransitionComplete);
}

}  // namespace _Game::UI
