#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

/// The id of an animator parameter name (a 32-bit FNV-1a hash); the same in every run.
int AnimatorParameterId(std::string_view name);

/// A state of an animator: the clip it plays (or none) and where it goes when the clip ends.
struct AnimatorState {
    std::string name;
    int clip = -1;       // index into the controller's clips; -1: a state without motion
    int exitState = -1;  // state entered when a non-looping clip completes; -1: hold the last pose
};

/// A change of state fired by a trigger, from one state or from any state.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    int trigger = 0;  // index into the controller's triggers
};

/// Immutable description of a state machine: trigger parameters, named clip slots, states and
/// transitions. One controller is shared by every animator that plays it.
class AnimatorController {
public:
    AnimatorController(std::string source, std::vector<std::string> triggers,
                       std::vector<std::shared_ptr<const AnimationClip>> clips,
                       std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions,
                       int defaultState);

    /// The asset path the controller was loaded from.
    const std::string& GetSource() const { return _source; }
    const std::vector<std::string>& GetTriggers() const { return _triggers; }
    const std::vector<std::shared_ptr<const AnimationClip>>& GetClips() const { return _clips; }
    const std::vector<AnimatorState>& GetStates() const { return _states; }
    /// Transitions in the order they are tried (any-state ones first, then in file order).
    const std::vector<AnimatorTransition>& GetTransitions() const { return _transitions; }
    int GetDefaultState() const { return _defaultState; }

    /// Index of the state of that name, or -1.
    int FindState(std::string_view name) const;
    /// Index of the clip slot of that name, or -1.
    int FindClip(std::string_view name) const;
    /// Index of the trigger with that parameter id, or -1.
    int FindTrigger(int parameterId) const;

private:
    std::string _source;
    std::vector<std::string> _triggers;
    std::vector<int> _triggerIds;
    std::vector<std::shared_ptr<const AnimationClip>> _clips;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState;
};

}  // namespace Engine
