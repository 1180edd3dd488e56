/*
 * Puts the tower weapon's state, the shot counters and the number of live bullets into the report.
 * The model figures come from the WeaponManager instance and the spin from the rotators in the
 * loaded scenes. The counts come from static functions of the weapon and ammunition classes, so
 * reading them needs no weapon object.
 */
#include "app/WeaponFigures.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "game/ammunition/Ammo.h"
#include "game/weapons/LaserGun.h"
#include "game/weapons/SimpleGun.h"
#include "game/tower/WeaponManager.h"
#include "game/weapons/WeaponRotator.h"
#include "game/weapons/Weapons.h"

namespace App {

void AddWeaponFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime) {
    using namespace _Game::Gun;
    const WeaponManager* manager = WeaponManager::Instance();

    bool spinning = false;
    std::vector<WeaponRotator*> rotators;
    for (const auto& scene : runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(rotators, true);
    // One rotator that can rotate is enough; with none found the tower counts as not spinning.
    for (const WeaponRotator* rotator : rotators) spinning = spinning || rotator->CanRotate();

    nlohmann::ordered_json shots = nlohmann::ordered_json::object();
    shots["SimpleGun"] = SimpleGun::Shots();
    shots["MachineGun"] = MachineGun::Shots();
    shots["Turret"] = Turret::Shots();
    shots["Cannon"] = Cannon::Shots();
    shots["SmallTrainWeapon"] = SmallTrainWeapon::Shots();
    shots["MediumTrainWeapon"] = MediumTrainWeapon::Shots();
    shots["SuperLargeTrainWeapon"] = SuperLargeTrainWeapon::Shots();

    // Without a manager the index is -1, models is 0 and the base counts as hidden.
    report["weapon"] = {
        {"index", manager ? manager->CurrentIndex() : -1},
        {"models", manager ? manager->ModelCount() : 0},
        {"spinning", spinning},
        {"tower_base_visible", manager && manager->IsTowerBaseVisible()},
        {"volleys", Weapon::Volleys()},
        {"shots", shots},
        {"laser_kills", LaserGun::Kills()},
    };
    report["bullets_alive"] = _Game::Ammunition::Ammo::AliveCount();
}

}  // namespace App
