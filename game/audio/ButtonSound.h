#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace _Game::Audio {

/// Plays a sound of assets/sounds/ on every accepted click of the button on the same object:
/// the click of the interface, the tab switch, the consent screen's continue.
class ButtonSound final : public Engine::Component {
    RH_COMPONENT(ButtonSound)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _sound, Engine::FieldRange::SoundName());
    }

protected:
    void Start() override;

private:
    void Button_OnClick();

    std::string _sound = "button_click";
    Engine::Ref<Engine::Button> _button;
};

}  // namespace _Game::Audio
