/*
 * Starts an endless up-and-down tween on the referenced spikes at wake and kills it on disable.
 */
#include "game/defences/Spike.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

RH_REGISTER_COMPONENT(_Game::Spike);

namespace _Game {

void Spike::Awake() {
    Engine::Transform* spikes = _spikeTransform.Get();
    if (!spikes) return;
    // Only y is replaced, so the spikes keep their local x and z and move straight along that
    // axis.
    Engine::Vector3 top = spikes->GetLocalPosition();
    top.y = _yTargetPosition;
    Engine::Tweens::MoveLocal(*spikes, top, _duration)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetDelay(_delay);
}

void Spike::OnDisable() {
    if (Engine::Transform* spikes = _spikeTransform.Get()) Engine::Tweens::Kill(*spikes);
}

}  // namespace _Game
