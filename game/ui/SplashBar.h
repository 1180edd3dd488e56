#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace _Game::UI {

/// The splash screen's bar: fills over the loading time, then opens the game scene.
class SplashBar final : public Engine::Component {
    RH_COMPONENT(SplashBar)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _fillMask);
        RH_FIELD(v, _loadingTime, 0);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Image> _fillMask;
    float _loadingTime = 3.0f;
    float _startTime = 0.0f;
    bool _isLoading = false;
};

}  // namespace _Game::UI
