#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/weapons/Weapon.h"

namespace _Game::Audio {

/// The shot of the weapon on the same object: a sound of assets/sounds/ on every firing, once a
/// frame however many shooting points fired in it.
class WeaponSound final : public Engine::Component {
    RH_COMPONENT(WeaponSound)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _sound, Engine::FieldRange::SoundName());
    }

protected:
    void Start() override;

private:
    void Weapon_OnWeaponFired();

    std::string _sound = "shot_train";
    Engine::Ref<Gun::Weapon> _weapon;
    int _lastFrame = -1;
};

}  // namespace _Game::Audio
