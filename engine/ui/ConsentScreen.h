#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

/// The platform's consent screen (scene 0): a notice and a continue control that opens scene 1.
/// With nobody at the screen (headless runs) it continues by itself.
class ConsentScreen final : public Component {
    RH_COMPONENT(ConsentScreen)
public:
    static constexpr const char* kNotice =
        "Progress is saved on this computer only. Nothing is sent anywhere.";

    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _notice);
        RH_FIELD(v, _continueButton);
        RH_FIELD(v, _nextSceneIndex, Engine::FieldRange::BuildIndex());
    }
    /// Leaves the screen: opens the next scene, once.
    void Continue();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Ref<TextLabel> _notice;
    Ref<Button> _continueButton;
    int _nextSceneIndex = 1;
    bool _continued = false;
};

}  // namespace Engine
