#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

/// The platform's consent screen (scene 0): a notice and a continue control that opens scene 1.
/// The player's answer is saved, and a screen already answered on this save continues at once,
/// without showing. With nobody at the screen (headless runs) it continues by itself, and that
/// is nobody's answer, so nothing is saved.
class ConsentScreen final : public Component {
    RH_COMPONENT(ConsentScreen)
public:
    static constexpr const char* kNotice =
        "Progress is saved on this computer only. Nothing is sent anywhere.";
    /// Store key of the player's answer: int 1 once they continued. A setting, not progress: it
    /// outlives a tutorial that clears the store.
    static constexpr const char* kAcceptedKey = "ConsentAccepted";

    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _notice);
        RH_FIELD(v, _continueButton);
        RH_FIELD(v, _nextSceneIndex, Engine::FieldRange::BuildIndex());
    }
    /// The player's answer: saves it and leaves the screen.
    void Accept();

protected:
    void Start() override;

private:
    /// Leaves the screen: opens the next scene, once.
    void Continue();

    Ref<TextLabel> _notice;
    Ref<Button> _continueButton;
    int _nextSceneIndex = 1;
    bool _continued = false;
};

}  // namespace Engine
