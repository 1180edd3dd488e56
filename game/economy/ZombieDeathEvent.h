#pragma once
// The two static announcements the cash ledger hears from classes that have no other part in the
// economy yet: a zombie's death with its reward, and a bought game-speed step. Each class holds
// only its event here; the components themselves take these names over when they are written.
#include "engine/core/Event.h"

namespace _Game::Enemy {

struct ZombieHealth {
    /// Raised at every zombie death with the cash the kill pays.
    static inline Engine::Event<float> OnZombieDeath;
};

}  // namespace _Game::Enemy

namespace _Game::Managers {

struct GameSpeed {
    /// Raised once per successful game-speed purchase, before its level and price advance.
    static inline Engine::Event<> OnSpeedModified;
};

}  // namespace _Game::Managers
