#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace _Game::UI {

/// The level-fail cover: fades in over the screen when the hub asks for a reload transition and
/// calls back once it covers it. It stays shown.
class LevelFailPanel final : public Engine::Component {
    RH_COMPONENT(LevelFailPanel)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _transitionImage); }
    void EnablePanel();
    void DisablePanel();
    void LevelReloadTransition(float duration, Engine::Action onTransitionComplete);

protected:
    void Awake() override { DisablePanel(); }
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Image> _transitionImage;
};

}  // namespace _Game::UI
