#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

// The static events on which subsystems that do not know each other meet. Each is also reachable
// under the name of the component that raises it (AddTrain::OnTrainAddition, ...); they are
// declared here, low in the game, so that the managers answering them need not include the
// interface or the zombies.
namespace _Game::Signals {

// Purchase requests from the upgrade buttons, each with the tapped button's refresh.
inline Engine::Event<Engine::Action> OnTrainAddition;         // AddTrain
inline Engine::Event<Engine::Action> OnTrackAddition;         // AddTrack
inline Engine::Event<Engine::Action> OnTrainIncomeIncrease;   // TrainIncome
inline Engine::Event<Engine::Action> OnWeaponIncomeIncrease;  // WeaponIncome
inline Engine::Event<Engine::Action> OnWeaponBuildUp;         // BuildUp
inline Engine::Event<Engine::Action> OnSpeedModification;     // SpeedModification
inline Engine::Event<Engine::Action> OnFenceUpgrade;          // UpgradeFence

// The hold button: pressed, and let go (SpeedUpPanel).
inline Engine::Event<> OnSpeedUp;
inline Engine::Event<> OnSlowDown;
// A tap on the merge button (MergePanel).
inline Engine::Event<> OnTrainMerge;

// A zombie died paying this reward (ZombieHealth).
inline Engine::Event<float> OnZombieDeath;

}  // namespace _Game::Signals
