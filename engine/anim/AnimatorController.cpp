/*
 * Keeps a controller's states, clips and triggers in index-linked lists, hashes trigger names and
 * orders transitions once at construction, and answers lookups by linear scan with -1 for no
 * match.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

int AnimatorParameterId(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // Goes through unsigned char because, where char is signed, byte 0xE9 would widen to
        // 0xFFFFFFE9 and give another id.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

AnimatorController::AnimatorController(std::string source, std::vector<std::string> triggers,
                                       std::vector<std::shared_ptr<const AnimationClip>> clips,
                                       std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> transitions, int defaultState)
    : _source(std::move(source)),
      _triggers(std::move(triggers)),
      _clips(std::move(clips)),
      _states(std::move(states)),
      _transitions(std::move(transitions)),
      _defaultState(defaultState) {
    for (const std::string& trigger : _triggers) _triggerIds.push_back(AnimatorParameterId(trigger));
    // Any-state transitions take precedence over those of the current state.
    std::stable_partition(_transitions.begin(), _transitions.end(), [](const AnimatorTransition& t) {
        // File order 0 to 1, any to 2, 1 to 0, any to 3 becomes any to 2, any to 3, 0 to 1, 1 to
        // 0; the stable form keeps each group in file order.
        return t.from == AnimatorTransition::kAnyState;
    });
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i]->GetName() == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindTrigger(int parameterId) const {
    // _triggerIds runs parallel to _triggers, so the position found is the trigger's index.
    for (size_t i = 0; i < _triggerIds.size(); ++i)
        if (_triggerIds[i] == parameterId) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
