/*
 * Keeps a full list of clips parallel to the controller's slots, starting as the originals, so a
 * slot without a replacement plays its own clip.
 */
#include "engine/anim/AnimatorOverride.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/anim/AnimationDataError.h"

namespace Engine {

AnimatorOverride::AnimatorOverride(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {
    if (!_controller) throw std::invalid_argument("AnimatorOverride needs a controller");
    _clips = _controller->GetClips();
}

void AnimatorOverride::SetClip(std::string_view clipName, std::shared_ptr<const AnimationClip> replacement) {
    // Searched by the original clip's name, so a slot already replaced is still found under it; a
    // null replacement restores the original.
    int slot = _controller->FindClip(clipName);
    if (slot < 0)
        throw AnimationDataError(
            fmt::format("{}: no clip named \"{}\" to override", _controller->GetSource(), clipName));
    _clips[slot] = replacement ? std::move(replacement) : _controller->GetClips()[slot];
}

}  // namespace Engine
