#pragma once
#include <string>
#include <string_view>

#include "engine/anim/AnimationLibrary.h"

namespace Engine {

/// Parses the text of the animation file `assetPath`; the clip and controller files it names
/// are loaded through `library`. Throws AnimationDataError naming the file, the place in it and
/// what was expected.
AnimationAsset ParseAnimationAsset(std::string_view text, const std::string& assetPath,
                                   AnimationLibrary& library);

}  // namespace Engine
