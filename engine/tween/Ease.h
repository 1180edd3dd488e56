#pragma once

namespace Engine {

/// The shape of a tween's progress within one cycle. OutQuad is every tween's default.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased fraction of the way at time fraction `t`: exactly 0 at t <= 0 and 1 at t >= 1;
/// back and elastic curves overshoot in between.
float EvaluateEase(Ease ease, float t);

}  // namespace Engine
