#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace _Game::UI {

/// A red flash over the screen when the hub says the player was hurt. A request during a flash
/// is dropped.
class HurtScreen final : public Engine::Component {
    RH_COMPONENT(HurtScreen)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _hurtImage); }
    void EnableHurtScreen();
    void DisableHurtScreen();
    /// Fades the image's alpha to 1 over `duration` and back, then hides it.
    void FlashHurtScreen(float duration);
    bool IsInTransition() const { return _isInTransition; }

protected:
    void Awake() override { DisableHurtScreen(); }
    void Start() override;
    void OnDestroy() override;

private:
    void EndFlash();

    Engine::Ref<Engine::Image> _hurtImage;
    bool _isInTransition = false;
};

}  // namespace _Game::UI
