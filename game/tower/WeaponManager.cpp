/*
 * Shows one tower model at a time from an ordered list and moves to the next when a build-up is
 * bought. Waking restores the saved index and switches that model on; Start then subscribes to the
 * build-up signal. The signal handler gives UpgradeManager::Purchase two callbacks: one swaps the
 * models and can refuse, the other saves the index that the first has advanced.
 */
#include "game/tower/WeaponManager.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fault.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/Signals.h"
#include "game/toolkit/Prefs.h"
#include "game/toolkit/VibrationUtils.h"

RH_REGISTER_COMPONENT(_Game::Gun::WeaponManager);

namespace _Game::Gun {

using _Tools::Helpers::Prefs;
using _Tools::Helpers::VibrationScale;
using _Tools::Helpers::VibrationUtils;
using Helpers::ConstUtils;
using Managers::WeaponBuildUpUpgradeManager;

void WeaponManager::OnAwake() {
    // While the tutorial status is 0, the base stays hidden until a build-up purchase shows it.
    if (Prefs::GetInt(ConstUtils::TUTORIAL_STATUS, 0) == 0)
        if (Engine::SceneObject* base = _towerBase.Get()) base->SetActive(false);

    _currentIndex = Prefs::GetInt(ConstUtils::WEAPON_INDEX, 0);
    // Without models the saved index stays as read, and returning here keeps last from becoming
    // -1.
    if (_weaponRecords.empty()) return;
    const int last = static_cast<int>(_weaponRecords.size()) - 1;
    if (_currentIndex < 0 || _currentIndex > last) {
        // A save from a build with more models, or a damaged one: show the nearest real model
        // instead of reading past the list.
        const int clamped = _currentIndex < 0 ? 0 : last;
        Engine::Fault::Player("Saved WeaponIndex " + std::to_string(_currentIndex) + " is outside the " +
                              std::to_string(_weaponRecords.size()) + " tower models; showing model " +
                              std::to_string(clamped));
        _currentIndex = clamped;
        // Written back so the next wake reads a valid index: with 3 models, a saved 7 becomes 2
        // and a saved -1 becomes 0.
        Prefs::SetInt(ConstUtils::WEAPON_INDEX, _currentIndex);
    }
    const WeaponRecord& record = _weaponRecords[_currentIndex];
    _currentGun = record.gun;
    _currentTowers = record.towers;
    if (Engine::SceneObject* gun = _currentGun.Get()) gun->SetActive(true);
    for (const auto& tower : _currentTowers)
        if (Engine::SceneObject* piece = tower.Get()) piece->SetActive(true);
}

void WeaponManager::Start() {
    Signals::OnWeaponBuildUp.Subscribe(this, &WeaponManager::BuildUp_OnWeaponBuildUp);
}

bool WeaponManager::IsTowerBaseVisible() const {
    const Engine::SceneObject* base = _towerBase.Get();
    return base && base->IsActiveInHierarchy();
}

void WeaponManager::BuildUp_OnWeaponBuildUp(Engine::Action onUpdateValues) {
    Managers::UpgradeManager::Purchase(
        WeaponBuildUpUpgradeManager::Instance(), "WeaponBuildUpUpgradeManager", OnWeaponUpgrade, onUpdateValues,
        [this] {
            // No next model: nothing to buy.
            if (_currentIndex + 1 >= static_cast<int>(_weaponRecords.size())) return false;
            ++_currentIndex;
            // The old model is hidden through the current references before they are overwritten
            // below; in the other order they would name the new model and the old one would stay
            // visible.
            if (Engine::SceneObject* gun = _currentGun.Get()) gun->SetActive(false);
            for (const auto& tower : _currentTowers)
                if (Engine::SceneObject* piece = tower.Get()) piece->SetActive(false);
            const WeaponRecord& record = _weaponRecords[_currentIndex];
            _currentGun = record.gun;
            _currentTowers = record.towers;
            ShowWithPop(record);
            return true;
        },
        [this] {
            VibrationUtils::VibrateDevice(VibrationScale::Medium);
            // The index is already the new one here: with 3 models, moving from 1 to 2 meets 2 >=
            // 2 and records the sequence as maxed out.
            if (_currentIndex >= static_cast<int>(_weaponRecords.size()) - 1)
                Prefs::SetInt(ConstUtils::WEAPON_BUILD_MAXED_OUT, 1);
            Prefs::SetInt(ConstUtils::WEAPON_INDEX, _currentIndex);
            if (Prefs::GetInt(ConstUtils::TUTORIAL_STATUS, 0) == 0)
                if (Engine::SceneObject* base = _towerBase.Get()) base->SetActive(true);
        });
}

void WeaponManager::ShowWithPop(const WeaponRecord& record) {
    if (Engine::SceneObject* gun = record.gun.Get()) Pop(*gun);
    for (const auto& tower : record.towers)
        if (Engine::SceneObject* piece = tower.Get()) Pop(*piece);
}

void WeaponManager::Pop(Engine::SceneObject& object) {
    object.SetActive(true);
    Engine::Transform& transform = object.GetTransform();
    const Engine::Vector3 one{1, 1, 1};
    // Each pop starts from scale 1, whatever scale the object had; with the default factor it
    // grows to 1.2, and the second yoyo loop brings it back to 1.
    transform.SetLocalScale(one);
    Engine::Tweens::Scale(transform, one * _scaleFactor, _scaleDuration)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo);
}

}  // namespace _Game::Gun
