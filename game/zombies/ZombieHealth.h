#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/effects/ParticleSystem.h"
#include "game/zombies/IKillable.h"

namespace _Game::Enemy {

class Zombie;
class ZombiePhysics;

/// The four ways a zombie dies and everything a death sets off: the reward, the label, the
/// colour, the effect, and the return to the pool two seconds later. A zombie dies once per walk:
/// every killer reaches it through these operations, and on a dying zombie they do nothing.
class ZombieHealth final : public Engine::Component, public IKillable {
    RH_COMPONENT(ZombieHealth)
public:
    /// Raised once per death with the cash the kill pays; shared by every zombie.
    static inline Engine::Event<float>& OnZombieDeath = Signals::OnZombieDeath;
    /// Raised by the deaths that collapse the zombie where it stands (reward, colour, water).
    Engine::Event<> OnZombieDeathEffect;
    /// Raised by the knock-back death: force, direction (not normalised) and how long it flies.
    Engine::Event<float, Engine::Vector3, float> OnZombieCannonHit;

    /// Seconds from a death to the return to the pool.
    static constexpr float kRemoveDelay = 2.0f;

    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _deathColor);
        RH_FIELD(v, _deathEffects);
    }

    void Death(float rewardValue) override;
    void Death(float rewardValue, Engine::Color hitColor) override;
    void Death(float forceValue, Engine::Vector3 direction, float rewardValue) override;
    void DeathByWater(float rewardValue) override;

    /// What every death does first: leaves the target list (at build-up level 1), drops the
    /// tag and leaves the zombie layer, turns the death colour, pays, shows the reward and
    /// schedules the return. Returns false, doing nothing, when the zombie is already dying.
    bool DeathEffect(float rewardValue, float delay);
    /// Shows "+reward" rising from where the zombie stands.
    void DisplayValueText(float rewardValue);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    Engine::Routine RemoveZombie(float delay);
    template <class Pool>
    void PlayPooledEffect();

    Engine::Color _deathColor{0, 0, 0, 1};
    std::vector<Engine::Ref<Engine::ParticleSystem>> _deathEffects;
    Engine::Ref<Zombie> _zombie;
    Engine::Ref<ZombiePhysics> _zombiePhysics;
    // Set by the first death, cleared when the pool hands the zombie out again.
    bool _dying = false;
};

}  // namespace _Game::Enemy
