#pragma once
// The four IKillable operations carry no word of who killed, and the game's figures count kills
// by their source. A killer names itself for the length of its call; the zombie reads the name
// when it pays the reward.

namespace _Game::Enemy {

enum class KillSource { Unknown, TrainContact, TrainBullet, TowerBullet, Shell, Laser, Fence };

class KillAttribution {
public:
    /// Names `source` as the killer until the scope ends; scopes nest.
    class Scope {
    public:
        explicit Scope(KillSource source) : _previous(_current) { _current = source; }
        ~Scope() { _current = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        KillSource _previous;
    };

    /// The killer named by the innermost open scope, or Unknown.
    static KillSource Current() { return _current; }

private:
    static inline KillSource _current = KillSource::Unknown;
};

}  // namespace _Game::Enemy
