#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/effects/Trail.h"

namespace _Game::Train {

class TrainTrackFollower;

/// An engine or a carriage of a train. The visible body is the first child, the trail sits on
/// the second child. Each concrete class takes itself from, and gives itself back to, the pool
/// of its own class.
class TrainPart : public Engine::Component {
public:
    /// Takes an idle object of this very class from its pool (inactive), or nullptr without a pool.
    virtual TrainPart* FindCorrectPart() = 0;
    /// Gives this object back to the pool of its class (which deactivates it).
    virtual void ReturnToPool() = 0;

    /// Called on a template: a part of the template's class from its pool, at the world origin
    /// with no rotation, activated. Nullptr when the pool is missing.
    TrainPart* GetTrainPart();
    /// Clears the trail's points and hides the trail.
    void DisableTrail();
    /// Whether the trail is shown now.
    bool IsTrailShown() const;
    /// Shows the trail 0.1 s of game time later.
    Engine::Routine EnableTrail();
    /// 0.05 s of game time later, plays a poof effect where the part is then.
    Engine::Routine ShowPoofEffect();
    /// Hides the body until the end of the frame, so a part fresh from its pool is never drawn
    /// where the pool left it.
    Engine::Routine EnableChildRoutine();

    /// The follower that moves this part along its track.
    TrainTrackFollower* GetFollower() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::SceneObject> _trainStructure;
    Engine::Ref<Engine::Trail> _trainTrail;
};

}  // namespace _Game::Train
