#pragma once
// The static announcement the cash ledger hears from a class that has no other part in the
// economy yet: a bought game-speed step. The class holds only its event here; the component
// itself takes the name over when it is written.
#include "engine/core/Event.h"

namespace _Game::Managers {

struct GameSpeed {
    /// Raised once per successful game-speed purchase, before its level and price advance.
    static inline Engine::Event<> OnSpeedModified;
};

}  // namespace _Game::Managers
