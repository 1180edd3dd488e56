#include "game/weapons/SimpleGun.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/zombies/WeaponTargetManager.h"
#include "game/zombies/Zombie.h"

RH_REGISTER_COMPONENT(_Game::Gun::SimpleGun);

namespace _Game::Gun {

Engine::Transform* SimpleGun::Mount() const {
    Engine::Transform* parent = GetTransform().GetParent();
    return parent ? parent->GetParent() : nullptr;
}

void SimpleGun::Reload() {
    if (_isTargeting) return;
    const Enemy::WeaponTargetManager* targets = Enemy::WeaponTargetManager::Instance();
    const Enemy::Zombie* target = targets && !targets->zombies.empty() ? targets->zombies.front().Get() : nullptr;
    if (!target) return;
    Engine::Transform* mount = Mount();
    if (!mount) return;
    _isTargeting = true;
    // The turn ends where the target stood when it began; a target that dies meanwhile still
    // draws the shot.
    Engine::Tweens::LookAt(*mount, target->GetTransform().GetPosition(), kAimDuration)
        .OnComplete(Engine::Action::Bind(this, &SimpleGun::OnAimed));
}

void SimpleGun::OnAimed() {
    if (Engine::Transform* point = _shootingPoint.Get()) Shoot(*point);
    CountVolley();
    StartRoutine(ReloadRoutine());
}

Engine::Routine SimpleGun::ReloadRoutine() {
    co_await Engine::WaitSeconds{kWaitAfterShot};
    _isTargeting = false;
}

void SimpleGun::DisableOperations() {
    Weapon::DisableOperations();
    if (Engine::Transform* mount = Mount()) Engine::Tweens::Kill(*mount);
    // A turn killed here never completes, and routines stop with the object: aim afresh on return.
    _isTargeting = false;
}

}  // namespace _Game::Gun
