/*
 * Turns press and release of one button into two separate announcements; it changes no speed and
 * keeps no state itself.
 */
#include "game/ui/SpeedUpPanel.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(_Game::UI::SpeedUpPanel);

namespace _Game::UI {

void SpeedUpPanel::Start() {
    if (Engine::Button* button = _speedUpButton.Get()) {
        button->OnPointerDown().Subscribe(this, &SpeedUpPanel::SpeedUp);
        button->OnPointerUp().Subscribe(this, &SpeedUpPanel::SlowDown);
    }
}

}  // namespace _Game::UI
