/*
 * Drives a reward label by tweens: Show starts the rise, its completion starts the fade, and the
 * fade's completion hands the label to the pool. The static list s_rising is shared by the labels:
 * Show enters one, and the fade, disabling or destruction removes it, so RisingNear offers only
 * labels still open to more reward.
 */
#include "game/zombies/ZombieValueText.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/economy/MoneyFormat.h"
#include "game/zombies/ZombieValueTextPool.h"

RH_REGISTER_COMPONENT(_Game::Enemy::ZombieValueText);
RH_REGISTER_COMPONENT(_Game::Pools::Enemy::ZombieValueTextPool);

namespace _Game::Enemy {

using Engine::Tweens;

std::vector<Engine::Ref<ZombieValueText>> ZombieValueText::s_rising;

ZombieValueText* ZombieValueText::RisingNear(const Engine::Vector3& position) {
    for (const Engine::Ref<ZombieValueText>& rising : s_rising) {
        ZombieValueText* label = rising.Get();
        if (!label) continue;
        const Engine::Vector3 at = label->GetTransform().GetPosition();
        const float dx = at.x - position.x, dz = at.z - position.z;
        // Compares squared distances: a radius of 2 takes an offset of 1 by 1, as 2 <= 4. A radius
        // of 0 needs its own test, since 0 <= 0 would merge deaths on the same spot.
        if (dx * dx + dz * dz <= label->_mergeRadius * label->_mergeRadius && label->_mergeRadius > 0)
            return label;
    }
    return nullptr;
}

void ZombieValueText::OnEnable() {
    // The previous use ended fully transparent.
    if (Engine::TextLabel* label = _valueText.Get()) Tweens::Fade(*label, 1.0f, 0.0f);
}

void ZombieValueText::SetValueText(float value) {
    _value = value;
    Show();
}

void ZombieValueText::AddValue(float value) {
    _value = Helpers::RoundToShownDigits(double(_value) + value);
    // The old rise must end first, or its completion would fade the label while the new rise is
    // under way.
    Tweens::Kill(GetTransform());
    Show();
}

void ZombieValueText::Show() {
    Engine::TextLabel* label = _valueText.Get();
    if (!label) return;
    label->SetText("+" + Helpers::FormatMoney(_value));
    Tweens::MoveY(GetTransform(), _yMoveAmount, _moveDuration)
        .OnComplete(Engine::Action::Bind(this, &ZombieValueText::Fade));
    // AddValue arrives with the label already listed; StopRising erases one entry, so a duplicate
    // would stay behind.
    if (std::find_if(s_rising.begin(), s_rising.end(), IsThis()) == s_rising.end()) s_rising.push_back(this);
}

void ZombieValueText::StopRising() {
    if (auto it = std::find_if(s_rising.begin(), s_rising.end(), IsThis()); it != s_rising.end()) s_rising.erase(it);
}

void ZombieValueText::OnDisable() { StopRising(); }

void ZombieValueText::Fade() {
    // Off the list before the fade starts, so no later death joins a vanishing label.
    StopRising();
    if (Engine::TextLabel* label = _valueText.Get())
        Tweens::Fade(*label, 0.0f, _fadeDuration)
            .OnComplete(Engine::Action::Bind(this, &ZombieValueText::ReturnToPool));
}

void ZombieValueText::ReturnToPool() {
    if (auto* pool = Pools::Enemy::ZombieValueTextPool::Instance()) pool->ReturnToPool(this);
}

void ZombieValueText::OnDestroy() {
    StopRising();
    Tweens::Kill(GetTransform());
    if (Engine::TextLabel* label = _valueText.Get()) Tweens::Kill(*label);
}

}  // namespace _Game::Enemy
