#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

/// A control that runs its click listeners when tapped while interactable.
class Button final : public Component {
    RH_COMPONENT(Button)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _interactable);
        RH_FIELD(v, _rect);
    }
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// Listeners run on every accepted tap.
    Event<>& OnClick() { return _onClick; }
    /// A tap on the button: accepted only while it is interactable and active.
    void Click() {
        if (_interactable && IsActiveAndEnabled()) _onClick.Raise();
    }
    const Vector4& GetRect() const { return _rect; }

private:
    bool _interactable = true;
    Vector4 _rect{0, 0, 200, 80};
    Event<> _onClick;
};

}  // namespace Engine
