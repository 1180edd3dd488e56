/*
 * Holds the bought speed factor apart from the running time scale. Awake restores the factor, and
 * Start subscribes to three static signals: speed-up applies the factor, slow-down resets the
 * scale, and a modification request buys the next step. The callbacks given to Purchase raise the
 * factor and then save it.
 */
#include "game/economy/GameSpeed.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/WeaponSpeedUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/Signals.h"
#include "game/toolkit/Prefs.h"
#include "game/toolkit/TimeUtils.h"

RH_REGISTER_COMPONENT(_Game::Managers::GameSpeed);

namespace _Game::Managers {

using _Game::Helpers::ConstUtils;
using _Tools::Helpers::Prefs;
using _Tools::Helpers::TimeUtils;

// Without a save the factor starts at _initialTimeScale, 1.2 by default. The running time scale is
// not changed here.
void GameSpeed::Awake() { _currentTimeScale = Prefs::GetFloat(ConstUtils::TIME_SCALE, _initialTimeScale); }

void GameSpeed::Start() {
    Signals::OnSpeedUp.Subscribe(this, &GameSpeed::SpeedUpPanel_OnSpeedUp);
    Signals::OnSlowDown.Subscribe(this, &GameSpeed::SpeedUpPanel_OnSlowDown);
    Signals::OnSpeedModification.Subscribe(this, &GameSpeed::SpeedModification_OnSpeedModification);
}

void GameSpeed::SpeedUpPanel_OnSpeedUp() { TimeUtils::SetScale(_currentTimeScale); }

void GameSpeed::SpeedUpPanel_OnSlowDown() { TimeUtils::Reset(); }

void GameSpeed::SpeedModification_OnSpeedModification(Engine::Action callback) {
    // A purchase leaves the running time scale alone: a new factor applies at the next speed-up.
    UpgradeManager::Purchase(WeaponSpeedUpgradeManager::Instance(), "WeaponSpeedUpgradeManager", OnSpeedModified,
                             callback,
                             [this] {
                                 _currentTimeScale = _currentTimeScale + _incrementAmount;
                                 return true;
                             },
                             [this] {
                                 // Reads the factor already raised by the callback above. Steps of
                                 // 0.1 in float may not land exactly on the maximum, so the test
                                 // is "at least" and not "equal"; from 1.2 to 5 takes about 38
                                 // purchases.
                                 if (_currentTimeScale >= _maxTimeScale) Prefs::SetInt(ConstUtils::SPEED_MAXED_OUT, 1);
                                 Prefs::SetFloat(ConstUtils::TIME_SCALE, _currentTimeScale);
                             });
}

}  // namespace _Game::Managers
