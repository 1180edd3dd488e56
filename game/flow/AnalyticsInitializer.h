#pragma once
#include "engine/core/Component.h"

namespace _Game::Managers {

/// Makes the analytics initialise call once, early in the launch.
class AnalyticsInitializer final : public Engine::Component {
    RH_COMPONENT(AnalyticsInitializer)
protected:
    void Awake() override;
};

}  // namespace _Game::Managers
