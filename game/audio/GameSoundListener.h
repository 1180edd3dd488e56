#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace _Game::Audio {

/// Plays the game's sounds on its events: purchases and refused purchases, merges, opened
/// tracks, the tower's build-up and the level start. It only listens; the classes that raise
/// the events know nothing of sound.
///
/// A refused purchase raises nothing of its own: a request that no done event answered by the
/// end of its frame was refused (too little cash, or nothing left to buy).
class GameSoundListener final : public Engine::Component {
    RH_COMPONENT(GameSoundListener)
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PurchaseRequested(Engine::Action) { ++_requests; }
    void PurchaseDone();
    void TrackManager_OnTrackAdded();
    void WeaponManager_OnWeaponUpgrade();
    void GameManager_OnLevelStart();

    int _requests = 0;   // purchase requests this frame
    int _purchases = 0;  // done events this frame
    int _mergesHeard = 0;
};

}  // namespace _Game::Audio
