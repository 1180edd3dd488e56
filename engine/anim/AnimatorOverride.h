#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace Engine {

/// A controller played with some of its named clips replaced: the states, triggers and
/// transitions stay those of the controller, only the motion of the replaced slots changes.
class AnimatorOverride {
public:
    /// An override of `controller` that replaces nothing yet.
    explicit AnimatorOverride(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }
    /// Plays `replacement` wherever the controller plays its clip named `clipName`; a null
    /// replacement restores the controller's own clip. Throws AnimationDataError when the
    /// controller has no clip of that name.
    void SetClip(std::string_view clipName, std::shared_ptr<const AnimationClip> replacement);
    /// The clip played in slot `index`: the replacement, or the controller's own clip.
    const std::shared_ptr<const AnimationClip>& GetClip(int index) const { return _clips[index]; }

private:
    std::shared_ptr<const AnimatorController> _controller;
    std::vector<std::shared_ptr<const AnimationClip>> _clips;  // one per slot of the controller
};

}  // namespace Engine
