/*
 * Turns a tap into a track purchase event carrying this button's refresh, and shows values and
 * availability from TrackUpgradeManager through the UpgradeButton helpers.
 */
#include "game/ui/AddTrack.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/flow/ConstUtils.h"

RH_REGISTER_COMPONENT(_Game::UI::Upgrade::AddTrack);

namespace _Game::UI::Upgrade {

using _Game::Helpers::ConstUtils;

void AddTrack::Upgrade() {
    if (OnTrackAddition.HasSubscribers()) OnTrackAddition.Raise(RefreshCallback());
}

void AddTrack::UpdateValues() {
    ShowValues(Managers::TrackUpgradeManager::Instance(), "TrackUpgradeManager", ConstUtils::TRACK_MAXED_OUT);
}

void AddTrack::CheckInteractivity() {
    // Once maxed out, the button no longer follows the manager's availability.
    if (!IsMaxedOut()) FollowAvailability(Managers::TrackUpgradeManager::Instance());
}

}  // namespace _Game::UI::Upgrade
