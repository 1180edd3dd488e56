/*
 * Translates game events into sounds. Start subscribes to two sides of each purchase: the
 * interface's request, which only raises a counter, and the manager's done event, which raises
 * another and plays the success sound. LateUpdate then compares the two counters, sounds the
 * refusals and clears both for the next frame. Merges are found by polling a running count, while
 * deaths and the level start are played straight from their handlers.
 */
#include "game/audio/GameSoundListener.h"

#include <algorithm>

#include "engine/audio/AudioServer.h"
#include "engine/core/ComponentRegistry.h"
#include "game/audio/SoundNames.h"
#include "game/defences/FenceManager.h"
#include "game/economy/GameSpeed.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/flow/GameManager.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/trains/TrackManager.h"
#include "game/trains/TrainPartMerger.h"
#include "game/trains/TrainSpawnManager.h"
#include "game/ui/AddTrack.h"
#include "game/ui/AddTrain.h"
#include "game/ui/BuildUp.h"
#include "game/ui/SpeedModification.h"
#include "game/ui/TrainIncome.h"
#include "game/ui/UpgradeFence.h"
#include "game/ui/WeaponIncome.h"
#include "game/tower/WeaponManager.h"
#include "game/zombies/KillSource.h"
#include "game/zombies/ZombieHealth.h"

RH_REGISTER_COMPONENT(_Game::Audio::GameSoundListener);

namespace _Game::Audio {

using _Tools::Extensions::ComponentExtensions;
namespace Upgrade = UI::Upgrade;

void GameSoundListener::Start() {
    // Takes the count as it stands for a baseline, since it is static and need not be zero here.
    // With 3 merges already made, the first LateUpdate compares 3 with 3 and stays silent.
    _mergesHeard = Train::TrainPartMerger::MergesPerformed();
    // All seven request events share one handler, because only their number matters. An eighth
    // kind of purchase needs its request here and a done event below, or its successes would sound
    // refused.
    Upgrade::AddTrain::OnTrainAddition.Subscribe(this, &GameSoundListener::PurchaseRequested);
    Upgrade::AddTrack::OnTrackAddition.Subscribe(this, &GameSoundListener::PurchaseRequested);
    Upgrade::TrainIncome::OnTrainIncomeIncrease.Subscribe(this, &GameSoundListener::PurchaseRequested);
    Upgrade::WeaponIncome::OnWeaponIncomeIncrease.Subscribe(this, &GameSoundListener::PurchaseRequested);
    Upgrade::BuildUp::OnWeaponBuildUp.Subscribe(this, &GameSoundListener::PurchaseRequested);
    Upgrade::SpeedModification::OnSpeedModification.Subscribe(this, &GameSoundListener::PurchaseRequested);
    Upgrade::UpgradeFence::OnFenceUpgrade.Subscribe(this, &GameSoundListener::PurchaseRequested);
    Managers::GameSpeed::OnSpeedModified.Subscribe(this, &GameSoundListener::PurchaseDone);
    Enemy::ZombieHealth::OnZombieDeath.Subscribe(this, &GameSoundListener::ZombieHealth_OnZombieDeath);
    // The managers are reached through their instances, and one that is absent is skipped without
    // stopping the subscriptions after it. They are looked up only here, so they have to exist
    // before this Start runs.
    if (auto* game = Managers::GameManager::Instance();
        ComponentExtensions::IsNotNull(game, "GameManager", nullptr))
        game->OnLevelStart.Subscribe(this, &GameSoundListener::GameManager_OnLevelStart);
    if (auto* spawn = Managers::TrainSpawnManager::Instance();
        ComponentExtensions::IsNotNull(spawn, "TrainSpawnManager", nullptr))
        spawn->OnTrainAdded.Subscribe(this, &GameSoundListener::PurchaseDone);
    if (auto* track = Managers::TrackManager::Instance();
        ComponentExtensions::IsNotNull(track, "TrackManager", nullptr))
        track->OnTrackAdded.Subscribe(this, &GameSoundListener::TrackManager_OnTrackAdded);
    if (auto* income = Managers::TrainIncomeManager::Instance();
        ComponentExtensions::IsNotNull(income, "TrainIncomeManager", nullptr))
        income->OnTrainIncomeIncreased.Subscribe(this, &GameSoundListener::PurchaseDone);
    if (auto* income = Managers::WeaponIncomeManager::Instance();
        ComponentExtensions::IsNotNull(income, "WeaponIncomeManager", nullptr))
        income->OnWeaponIncomeIncreased.Subscribe(this, &GameSoundListener::PurchaseDone);
    if (auto* fences = Managers::FenceManager::Instance();
        ComponentExtensions::IsNotNull(fences, "FenceManager", nullptr))
        fences->OnFenceUpgraded.Subscribe(this, &GameSoundListener::FenceManager_OnFenceUpgraded);
    if (auto* weapons = Gun::WeaponManager::Instance();
        ComponentExtensions::IsNotNull(weapons, "WeaponManager", nullptr))
        weapons->OnWeaponUpgrade.Subscribe(this, &GameSoundListener::WeaponManager_OnWeaponUpgrade);
}

void GameSoundListener::PurchaseDone() {
    ++_purchases;
    Engine::Audio::Play(SoundNames::PURCHASE);
}

// Has its own handler only for the sake of a different sound. It must still raise _purchases as
// PurchaseDone does, or LateUpdate would add the refusal sound to a purchase that went through.
void GameSoundListener::TrackManager_OnTrackAdded() {
    ++_purchases;
    Engine::Audio::Play(SoundNames::TRACK_OPENED);
}

void GameSoundListener::WeaponManager_OnWeaponUpgrade() {
    ++_purchases;
    Engine::Audio::Play(SoundNames::TOWER_BUILD_UP);
}

void GameSoundListener::FenceManager_OnFenceUpgraded() {
    ++_purchases;
    Engine::Audio::Play(SoundNames::FENCE_UPGRADE);
}

void GameSoundListener::ZombieHealth_OnZombieDeath(float) {
    // The killer has named itself for the length of its call, which this raise is part of.
    switch (Enemy::KillAttribution::Current()) {
        case Enemy::KillSource::TrainContact:
            Engine::Audio::Play(SoundNames::RUN_DOWN);
            break;
        case Enemy::KillSource::Fence:
            // An empty list has to be kept out: size() - 1 is unsigned and would wrap to a huge
            // number, and the index would then read outside the vector.
            if (!_fenceDeathSounds.empty()) {
                const auto* fences = Managers::FenceManager::Instance();
                // A missing manager or a negative index counts as model 0, and the clamp comes
                // before the cast because a negative int would become a huge size_t.
                const std::size_t model =
                    fences ? static_cast<std::size_t>(std::max(fences->FenceIndex(), 0)) : 0;
                // With four sounds, model 2 plays entry 2, while model 5 gives min(5, 3) and plays
                // entry 3.
                Engine::Audio::Play(_fenceDeathSounds[std::min(model, _fenceDeathSounds.size() - 1)]);
            }
            break;
        // Other killers, the cannon's Shell among them, add no sound of their own here.
        default:
            break;
    }
    // These two follow whatever the switch played, so a zombie run down by a train starts three
    // sounds: the impact, the death and the reward.
    Engine::Audio::Play(SoundNames::ZOMBIE_DEATH);
    Engine::Audio::Play(SoundNames::REWARD_POP);
}

void GameSoundListener::GameManager_OnLevelStart() { Engine::Audio::Play(SoundNames::LEVEL_START); }

void GameSoundListener::LateUpdate() {
    // Plays one refusal for each request left unanswered: 3 requests and 1 done event play it
    // twice. The match is by number, not by kind. This relies on done events arriving in the same
    // frame as their request and before LateUpdate; one that came later would find its request
    // already sounded as refused.
    for (; _requests > _purchases; --_requests) Engine::Audio::Play(SoundNames::PURCHASE_REFUSED);
    // Cleared even when done events outnumber requests, so a surplus cannot hide a refusal in the
    // next frame.
    _requests = 0;
    _purchases = 0;
    // Merges are told apart by their count: a merge request that found nothing to merge is silent.
    const int merges = Train::TrainPartMerger::MergesPerformed();
    // Several merges within one frame give a single sound: going from 5 to 7 plays it once.
    if (merges != _mergesHeard) Engine::Audio::Play(SoundNames::MERGE);
    _mergesHeard = merges;
}

}  // namespace _Game::Audio
