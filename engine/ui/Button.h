#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

/// A control filling its object's rectangle (RectLayout). A tap on it clicks it while it is
/// interactable; a finger put down on it presses it (the Images of its object darken) until the
/// finger lifts, so a control can also be held. A button not interactable looks dimmed (its
/// Images are drawn with `_disabledTint`) and ignores taps and presses, but still covers what
/// lies beneath it.
class Button final : public Component {
    RH_COMPONENT(Button)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _interactable);
        RH_FIELD(v, _pressedTint, 0, 1);
        RH_FIELD(v, _disabledTint, 0, 1);
    }
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsPressed() const { return _pressed; }
    /// The brightness the object's Images are drawn at now: 1, pressed or dimmed.
    float GetTint() const { return !_interactable ? _disabledTint : _pressed ? _pressedTint : 1.0f; }

    /// Listeners run on every accepted tap.
    Event<>& OnClick() { return _onClick; }
    /// Listeners run when a finger goes down on the button while it is interactable.
    Event<>& OnPointerDown() { return _onPointerDown; }
    /// Listeners run when the finger that pressed it lifts (wherever it lifts), or the button
    /// goes away under it.
    Event<>& OnPointerUp() { return _onPointerUp; }

    /// A tap on the button: accepted only while it is interactable and active.
    void Click() {
        if (_interactable && IsActiveAndEnabled()) _onClick.Raise();
    }
    /// A finger down on the button; false when it does not take it (not interactable or inactive).
    bool PointerDown() {
        if (!_interactable || !IsActiveAndEnabled() || _pressed) return false;
        _pressed = true;
        _onPointerDown.Raise();
        return true;
    }
    /// The pressing finger lifted.
    void PointerUp() {
        if (!_pressed) return;
        _pressed = false;
        _onPointerUp.Raise();
    }

protected:
    void OnDisable() override { PointerUp(); }

private:
    bool _interactable = true;
    float _pressedTint = 0.78f;
    float _disabledTint = 0.8f;
    bool _pressed = false;
    Event<> _onClick;
    Event<> _onPointerDown;
    Event<> _onPointerUp;
};

}  // namespace Engine
