/*
 * Plays a shot sound when the Weapon on the same object reports firing. Start makes the
 * subscription, and without a weapon the component stays silent.
 */
#include "game/audio/WeaponSound.h"

#include "engine/audio/AudioServer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/toolkit/ComponentExtensions.h"

RH_REGISTER_COMPONENT(_Game::Audio::WeaponSound);

namespace _Game::Audio {

using _Tools::Extensions::ComponentExtensions;

void WeaponSound::Start() {
    _weapon = GetSceneObject().GetComponent<Gun::Weapon>();
    if (ComponentExtensions::IsNotNull(_weapon, "Weapon", &GetTransform()))
        _weapon->OnWeaponFired.Subscribe(this, &WeaponSound::Weapon_OnWeaponFired);
}

void WeaponSound::Weapon_OnWeaponFired() {
    // A volley from several shooting points is one shot to the ear.
    if (Engine::Time::FrameCount() == _lastFrame) return;
    // Set before playing, so further shots in this frame return early. The initial -1 matches no
    // frame number, which lets the first shot through.
    _lastFrame = Engine::Time::FrameCount();
    Engine::Audio::Play(_sound);
}

}  // namespace _Game::Audio
