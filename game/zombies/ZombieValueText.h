#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/TextLabel.h"

namespace _Game::Enemy {

/// The "+reward" label of a death: rises to a fixed world height, fades out and goes back to
/// its pool. The label is world-space text, which the renderer draws facing the camera. A death
/// within the merge radius of a label still rising adds its reward to that label, which shows
/// the sum and starts its rise again, rather than a second label piling on the first.
class ZombieValueText final : public Engine::Component {
    RH_COMPONENT(ZombieValueText)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _yMoveAmount, Engine::FieldRange::Any());
        RH_FIELD(v, _moveDuration, 0);
        RH_FIELD(v, _fadeDuration, 0);
        RH_FIELD(v, _valueText);
        RH_FIELD(v, _mergeRadius, 0, 100);
    }

    /// Shows "+value" in the money format and starts the rise.
    void SetValueText(float value);
    /// Adds `value` to the shown reward and starts the rise again from where the label is.
    void AddValue(float value);
    /// The reward shown now.
    float GetValue() const { return _value; }
    /// A label still rising whose merge radius holds `position` (measured across the ground), or
    /// nullptr.
    static ZombieValueText* RisingNear(const Engine::Vector3& position);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show();
    void Fade();
    void ReturnToPool();
    void StopRising();

    float _yMoveAmount = 3.0f;
    float _moveDuration = 1.0f;
    float _fadeDuration = 0.5f;
    float _mergeRadius = 0.0f;
    Engine::Ref<Engine::TextLabel> _valueText;
    float _value = 0.0f;
    auto IsThis() const {
        return [this](const Engine::Ref<ZombieValueText>& label) { return label.Raw() == this; };
    }
    // The labels still rising, which a death nearby joins.
    static std::vector<Engine::Ref<ZombieValueText>> s_rising;
};

}  // namespace _Game::Enemy
