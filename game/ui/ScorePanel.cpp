/*
 * Writes the saved cash into a label once on wake and again on each score announcement from the
 * hub, reading the inventory anew every time.
 */
#include "game/ui/ScorePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/MoneyFormat.h"
#include "game/flow/Inventory.h"
#include "game/ui/PanelSupport.h"

RH_REGISTER_COMPONENT(_Game::UI::ScorePanel);

namespace _Game::UI {

using _Game::Helpers::ConstUtils;
using _Game::Persistent::Inventory;

void ScorePanel::UpdateScoreText() {
    if (Engine::TextLabel* label = _scoreText.Get())
        label->SetText(Helpers::FormatCash(Inventory::GetItemValue(ConstUtils::CASH)));
}

void ScorePanel::Start() {
    // With no hub at this point nothing is subscribed, and the label keeps its wake-time value.
    if (UIManager* hub = Hub()) hub->OnScoreUpdate.Subscribe(this, &ScorePanel::UpdateScoreText);
}

}  // namespace _Game::UI
