#pragma once
// Every request the interface raises at the game: the seven purchase requests of the upgrade
// buttons (each with the tapped button's refresh), the merge request and the speed-up control's
// two announcements. The game's handlers include this one header.
#include "game/ui/AddTrack.h"
#include "game/ui/AddTrain.h"
#include "game/ui/BuildUp.h"
#include "game/ui/MergePanel.h"
#include "game/ui/SpeedModification.h"
#include "game/ui/SpeedUpPanel.h"
#include "game/ui/TrainIncome.h"
#include "game/ui/UpgradeFence.h"
#include "game/ui/WeaponIncome.h"
