#pragma once
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/flow/Signals.h"
#include "game/ui/UpgradeButton.h"

namespace _Game::UI::Upgrade {

/// The add-track button: opens the next track.
class AddTrack final : public UpgradeButton {
    RH_COMPONENT(AddTrack)
public:
    /// The purchase request, with the tapped button's refresh.
    static inline Engine::Event<Engine::Action>& OnTrackAddition = Signals::OnTrackAddition;

protected:
    void Upgrade() override;
    void UpdateValues() override;
    void CheckInteractivity() override;
};

}  // namespace _Game::UI::Upgrade
