/*
 * Keeps its scene object alive across scene loads and initialises the analytics server on wake.
 * When the runtime offers no such server, the call is skipped and the launch goes on.
 */
#include "game/flow/AnalyticsInitializer.h"

#include "engine/analytics/AnalyticsServer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"

RH_REGISTER_COMPONENT(_Game::Managers::AnalyticsInitializer);

namespace _Game::Managers {

void AnalyticsInitializer::Awake() {
    Engine::Runtime::Current().DontDestroyOnLoad(GetSceneObject());
    if (auto* analytics = Engine::Runtime::Current().GetServer<Engine::AnalyticsServer>())
        analytics->Initialize();
}

}  // namespace _Game::Managers
