#pragma once
// The static request events that the upgrade buttons and panels raise. Each carries the button's
// refresh callback (purchase requests) or nothing (panel requests). The classes gain their
// button and panel behaviour with the interface; the events are what the game listens to.
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace _Game::UI::Upgrade {

struct AddTrain {
    static inline Engine::Event<Engine::Action> OnTrainAddition;
};
struct AddTrack {
    static inline Engine::Event<Engine::Action> OnTrackAddition;
};
struct TrainIncome {
    static inline Engine::Event<Engine::Action> OnTrainIncomeIncrease;
};
struct WeaponIncome {
    static inline Engine::Event<Engine::Action> OnWeaponIncomeIncrease;
};
struct BuildUp {
    static inline Engine::Event<Engine::Action> OnWeaponBuildUp;
};
struct SpeedModification {
    static inline Engine::Event<Engine::Action> OnSpeedModification;
};
struct UpgradeFence {
    static inline Engine::Event<Engine::Action> OnFenceUpgrade;
};

}  // namespace _Game::UI::Upgrade

namespace _Game::UI {

struct MergePanel {
    static inline Engine::Event<> OnTrainMerge;
};
struct SpeedUpPanel {
    static inline Engine::Event<> OnSpeedUp;
    static inline Engine::Event<> OnSlowDown;
};

}  // namespace _Game::UI
