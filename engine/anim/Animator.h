#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorOverride.h"
#include "engine/core/Component.h"

namespace Engine {

/// Plays a state machine of keyframed clips on its object and the children the clips name.
///
/// `_controller` is the asset path of a controller file, or of an override file (a controller
/// with some clips replaced), loaded through the AnimationLibrary server on wake. The animator
/// advances in scaled time in its update. Each update it first takes at most one transition
/// whose trigger is set (any-state transitions first, then those of the current state, in file
/// order; the trigger is used up), then advances the clip: a looping clip wraps, a clip that
/// ends follows its state's on-complete transition or holds its last key.
///
/// Curves of the path "" drive the animator's own object and are its root motion: with
/// `_applyRootMotion` the clip's position and rotation changes carry the object along from
/// where it stands (its scale keys are set as they are); without it they are ignored and the
/// object stays in place.
///
/// On disable, unless `_keepStateOnDisable`, the animator puts the children it animates back in
/// the pose they had before it first moved them and starts over in the default state with no
/// trigger set; with it, it resumes where it was.
class Animator final : public Component {
    RH_COMPONENT(Animator)
public:
    /// Animators update after components of the default order, so a trigger set in their
    /// update is taken in the same frame.
    static constexpr int kExecutionOrder = 100;

    /// The parameter id of a trigger name. Compute it once and keep it:
    /// `static const int kDeath = Animator::StringToHash("Death");`
    static int StringToHash(std::string_view name);

    void VisitFields(FieldVisitor& visitor) override;

    /// Names the controller (or override) file to play; loaded now if the animator is awake,
    /// else on wake. Starts over in the default state.
    void SetController(std::string assetPath);
    const std::string& GetControllerPath() const { return _controller; }
    /// The controller being played (the base of an installed override), or null.
    const std::shared_ptr<const AnimatorController>& GetController() const { return _base; }
    /// The override being played, or null.
    const std::shared_ptr<const AnimatorOverride>& GetOverride() const { return _override; }
    /// A new override of what is being played now (the controller with the clips already
    /// replaced), to change further and install with SetOverride; null without a controller.
    std::shared_ptr<AnimatorOverride> MakeOverride() const;
    /// Plays `override` (its controller with its replaced clips) and starts over in the
    /// default state; null goes back to the plain controller.
    void SetOverride(std::shared_ptr<const AnimatorOverride> override);

    /// Sets a trigger (an id from StringToHash); it stays set until a transition uses it.
    void SetTrigger(int parameterId);
    void ResetTrigger(int parameterId);
    /// Jumps to the start of the named state; false (and a warning) when there is none.
    bool Play(std::string_view stateName);
    /// The name of the current state; empty without a controller.
    const std::string& GetCurrentStateName() const;
    /// Seconds played in the current state's clip (within its length, held at the end).
    float GetStateTime() const { return _time; }

    bool GetApplyRootMotion() const { return _applyRootMotion; }
    void SetApplyRootMotion(bool apply) {
        _applyRootMotion = apply;
        _posedClip = nullptr;
    }
    bool GetKeepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// A transform some clip animates, with its pose from before the animator moved it.
    struct Binding {
        std::string path;
        Ref<Transform> target;
        Vector3 restPosition{0, 0, 0};
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restScale{1, 1, 1};
        uint32_t posedVersion = 0;  // the target's version right after the pose was last shown
    };
    struct BoundCurve {
        const ClipCurve* curve;
        int binding;
        mutable std::size_t cursor = 0;  // the curve's key lookup hint (see ClipCurve::Evaluate)
    };
    /// A clip slot as played: the clip (or its replacement) and its curves resolved to targets.
    struct BoundClip {
        const AnimationClip* clip = nullptr;
        const ClipCurve* rootPosition = nullptr;
        const ClipCurve* rootRotation = nullptr;
        const ClipCurve* rootScale = nullptr;
        std::vector<BoundCurve> curves;  // curves of children
        std::vector<int> bindings;       // the children those curves move, each once
    };

    void LoadController();
    void Install(std::shared_ptr<const AnimatorController> controller,
                 std::shared_ptr<const AnimatorOverride> override);
    void Bind();
    int BindingFor(const std::string& path, std::vector<Binding>& previous, const AnimationClip& clip);
    void StartOver();
    void RestoreRestPose();
    void TakeTriggeredTransition();
    void Advance(float seconds);
    const BoundClip* CurrentClip() const;
    void MoveRoot(const BoundClip& clip, float from, float to);
    void ApplyPose(const BoundClip& clip, float time);
    /// Applies the pose unless it is the one last shown and no target has moved since: while
    /// time stands still, or a clip holds its last key, there is nothing to do.
    void ShowPose(const BoundClip& clip, float time);

    std::string _controller;
    bool _applyRootMotion = false;
    bool _keepStateOnDisable = false;

    std::shared_ptr<const AnimatorController> _base;
    std::shared_ptr<const AnimatorOverride> _override;
    std::vector<Binding> _bindings;
    std::vector<BoundClip> _clips;   // one per clip slot of the controller
    std::vector<uint8_t> _triggers;  // one flag per trigger of the controller
    int _state = -1;
    float _time = 0;
    const BoundClip* _posedClip = nullptr;  // the pose last shown, at _posedTime; null: none
    float _posedTime = 0;
    std::uint64_t _posedStamp = 0;  // its scene's stamp when the pose was last shown or checked
    bool _awake = false;
    bool _warnedUnknownTrigger = false;
};

}  // namespace Engine
