#include "game/zombies/ZombieValueText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/economy/MoneyFormat.h"
#include "game/zombies/ZombieValueTextPool.h"

RH_REGISTER_COMPONENT(_Game::Enemy::ZombieValueText);
RH_REGISTER_COMPONENT(_Game::Pools::Enemy::ZombieValueTextPool);

namespace _Game::Enemy {

using Engine::Tweens;

void ZombieValueText::OnEnable() {
    // The previous use ended fully transparent.
    if (Engine::TextLabel* label = _valueText.Get()) Tweens::Fade(*label, 1.0f, 0.0f);
}

void ZombieValueText::SetValueText(float value) {
    Engine::TextLabel* label = _valueText.Get();
    if (!label) return;
    label->SetText("+" + Helpers::FormatMoney(value));
    Tweens::MoveY(GetTransform(), _yMoveAmount, _moveDuration)
        .OnComplete(Engine::Action::Bind(this, &ZombieValueText::Fade));
}

void ZombieValueText::Fade() {
    if (Engine::TextLabel* label = _valueText.Get())
        Tweens::Fade(*label, 0.0f, _fadeDuration)
            .OnComplete(Engine::Action::Bind(this, &ZombieValueText::ReturnToPool));
}

void ZombieValueText::ReturnToPool() {
    if (auto* pool = Pools::Enemy::ZombieValueTextPool::Instance()) pool->ReturnToPool(this);
}

void ZombieValueText::OnDestroy() {
    Tweens::Kill(GetTransform());
    if (Engine::TextLabel* label = _valueText.Get()) Tweens::Kill(*label);
}

}  // namespace _Game::Enemy
