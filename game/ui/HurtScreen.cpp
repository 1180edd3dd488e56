/*
 * Flashes an image on the hub's hurt event: the request shows the image and starts a fade, and the
 * fade's completion hides it and lets the next request in.
 */
#include "game/ui/HurtScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/ui/PanelSupport.h"

RH_REGISTER_COMPONENT(_Game::UI::HurtScreen);

namespace _Game::UI {

void HurtScreen::EnableHurtScreen() {
    if (Engine::Image* image = _hurtImage.Get()) image->GetSceneObject().SetActive(true);
}

void HurtScreen::DisableHurtScreen() {
    if (Engine::Image* image = _hurtImage.Get()) image->GetSceneObject().SetActive(false);
}

void HurtScreen::Start() {
    if (UIManager* hub = Hub()) hub->OnHurt.Subscribe(this, &HurtScreen::FlashHurtScreen);
}

void HurtScreen::OnDestroy() {
    // The fade's completion is bound to this panel, so a running fade is ended before the panel
    // goes.
    if (Engine::Image* image = _hurtImage.Get()) Engine::Tweens::Kill(*image);
}

void HurtScreen::FlashHurtScreen(float duration) {
    Engine::Image* image = _hurtImage.Get();
    if (_isInTransition || !image) return;
    _isInTransition = true;
    EnableHurtScreen();
    // Two yoyo loops are one way up and one back: a duration of 0.25 takes 0.5 s in all.
    Engine::Tweens::Fade(*image, 1.0f, duration)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .OnComplete(Engine::Action::Bind(this, &HurtScreen::EndFlash));
}

void HurtScreen::EndFlash() {
    DisableHurtScreen();
    _isInTransition = false;
}

}  // namespace _Game::UI
