/*
 * Finds the Button on its own object at Start and subscribes to its clicks, each of which plays
 * the configured sound. Without a button nothing is subscribed and the component stays silent.
 */
#include "game/audio/ButtonSound.h"

#include "engine/audio/AudioServer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/toolkit/ComponentExtensions.h"

RH_REGISTER_COMPONENT(_Game::Audio::ButtonSound);

namespace _Game::Audio {

using _Tools::Extensions::ComponentExtensions;

void ButtonSound::Start() {
    _button = GetSceneObject().GetComponent<Engine::Button>();
    if (ComponentExtensions::IsNotNull(_button, "Button", &GetTransform()))
        _button->OnClick().Subscribe(this, &ButtonSound::Button_OnClick);
}

void ButtonSound::Button_OnClick() { Engine::Audio::Play(_sound); }

}  // namespace _Game::Audio
