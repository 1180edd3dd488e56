#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::Audio {

/// Plays the game's sounds on its events: purchases and refused purchases, merges, opened
/// tracks, the tower's build-up, the fence upgrade, the level start, and every zombie's death
/// by what killed it. It only listens; the classes that raise the events know nothing of sound.
///
/// A refused purchase raises nothing of its own: a request that no done event answered by the
/// end of its frame was refused (too little cash, or nothing left to buy).
class GameSoundListener final : public Engine::Component {
    RH_COMPONENT(GameSoundListener)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _fenceDeathSounds, Engine::FieldRange::SoundName());
    }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void PurchaseRequested(Engine::Action) { ++_requests; }
    void PurchaseDone();
    void TrackManager_OnTrackAdded();
    void WeaponManager_OnWeaponUpgrade();
    void GameManager_OnLevelStart();
    void FenceManager_OnFenceUpgraded();
    void ZombieHealth_OnZombieDeath(float rewardValue);

    /// The sound of a death at the fence, by fence model in purchase order (spike, water, saw,
    /// speaker); a model beyond the list uses the last.
    std::vector<std::string> _fenceDeathSounds{"fence_spike_death", "fence_water_death", "fence_saw_death",
                                               "fence_speaker_death"};

    int _requests = 0;   // purchase requests this frame
    int _purchases = 0;  // done events this frame
    int _mergesHeard = 0;
};

}  // namespace _Game::Audio
