#pragma once
// The static announcement of a zombie's death that the cash ledger hears before the zombie
// component exists: the zombies take this name over when they are written.
#include "engine/core/Event.h"

namespace _Game::Enemy {

struct ZombieHealth {
    /// Raised at every zombie death with the cash the kill pays.
    static inline Engine::Event<float> OnZombieDeath;
};

}  // namespace _Game::Enemy
