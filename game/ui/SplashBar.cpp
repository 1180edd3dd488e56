/*
 * Adds up frame time, fills the bar in proportion and requests the game scene once the loading
 * time is reached.
 */
#include "game/ui/SplashBar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/flow/SceneIndex.h"
#include "game/flow/SceneUtils.h"

RH_REGISTER_COMPONENT(_Game::UI::SplashBar);

namespace _Game::UI {

using _Game::Managers::SceneIndex;
using _Tools::Helpers::SceneUtils;

void SplashBar::Awake() {
    _startTime = 0;
    _isLoading = true;
    if (Engine::Image* fill = _fillMask.Get()) fill->SetFillAmount(0);
}

void SplashBar::Update() {
    // Tested before this frame's time is added, so the load starts an update after the bar filled;
    // the flag prevents a second request.
    if (_startTime >= _loadingTime && _isLoading) {
        _isLoading = false;
        SceneUtils::LoadSpecificScene(static_cast<int>(SceneIndex::GAME));
        return;
    }
    _startTime += Engine::Time::DeltaTime();
    if (Engine::Image* fill = _fillMask.Get()) fill->SetFillAmount(_startTime / _loadingTime);
}

}  // namespace _Game::UI
