/*
 * Runs a trigger-driven state machine of clips and writes the sampled poses to transforms. Install
 * stores the controller and override, Bind resolves their curves to targets by index into
 * _bindings, and StartOver selects the default state. Update normally goes on to Advance, which
 * takes a transition, steps _time across clip ends, moves the object through MoveRoot and shows
 * the resulting pose through ShowPose. _state, _clips and _triggers follow the indices of the
 * installed controller, so they have meaning only together with _base.
 */
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationDataError.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fault.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

RH_REGISTER_COMPONENT_ORDER(Animator, Animator::kExecutionOrder);

namespace {
// Bounds the work of one update when clips are very short against the frame (wraps and
// on-complete chains); what is left over only moves the clip's phase.
constexpr int kMaxClipEndsPerUpdate = 64;
}  // namespace

int Animator::StringToHash(std::string_view name) { return AnimatorParameterId(name); }

void Animator::VisitFields(FieldVisitor& visitor) {
    RH_FIELD(visitor, _controller, FieldRange::ControllerFile());
    RH_FIELD(visitor, _applyRootMotion);
    RH_FIELD(visitor, _keepStateOnDisable);
}

void Animator::Awake() {
    _awake = true;
    // SetOverride may have installed a controller before wake; the file must not replace it.
    if (!_base && !_controller.empty()) LoadController();
}

void Animator::SetController(std::string assetPath) {
    _controller = std::move(assetPath);
    if (!_awake) return;
    if (_controller.empty())
        Install(nullptr, nullptr);
    else
        LoadController();
}

void Animator::LoadController() {
    const std::string where = GetSceneObject().GetPath();
    auto* library = Runtime::Current().GetServer<AnimationLibrary>();
    if (!library)
        throw AnimationDataError(
            fmt::format("Animator on \"{}\": no AnimationLibrary server to load \"{}\"", where, _controller));
    try {
        const AnimationAsset& asset = library->Load(_controller);
        if (asset.kind == AnimationAsset::Kind::Clip)
            throw AnimationDataError(
                fmt::format("{}: expected a controller or override file, not a clip", _controller));
        Install(asset.controller, asset.override);
    } catch (const AnimationDataError& error) {
        throw AnimationDataError(
            fmt::format("Animator on \"{}\", field _controller: {}", where, error.what()));
    }
}

std::shared_ptr<AnimatorOverride> Animator::MakeOverride() const {
    // The copy keeps the caller's later SetClip calls away from the override being played.
    if (_override) return std::make_shared<AnimatorOverride>(*_override);
    if (_base) return std::make_shared<AnimatorOverride>(_base);
    return nullptr;
}

void Animator::SetOverride(std::shared_ptr<const AnimatorOverride> override) {
    // Read before `override` is moved below. A null override keeps _base, so only the replaced
    // clips are dropped.
    std::shared_ptr<const AnimatorController> controller = override ? override->GetController() : _base;
    Install(std::move(controller), std::move(override));
}

void Animator::Install(std::shared_ptr<const AnimatorController> controller,
                       std::shared_ptr<const AnimatorOverride> override) {
    _base = std::move(controller);
    _override = std::move(override);
    // Must follow the two assignments at once: the raw clip and curve pointers in _clips still
    // refer to the objects held before.
    Bind();
    StartOver();
}

void Animator::Bind() {
    std::vector<Binding> previous = std::move(_bindings);
    _bindings.clear();
    _clips.clear();
    _posedClip = nullptr;
    if (!_base) return;
    const int slots = static_cast<int>(_base->GetClips().size());
    // Sized once, before any element is filled, because CurrentClip and _posedClip use the
    // addresses of elements.
    _clips.resize(slots);
    for (int slot = 0; slot < slots; ++slot) {
        const AnimationClip& clip = _override ? *_override->GetClip(slot) : *_base->GetClips()[slot];
        BoundClip& bound = _clips[slot];
        bound.clip = &clip;
        for (const ClipCurve& curve : clip.GetCurves()) {
            if (!curve.path.empty()) {
                const int binding = BindingFor(curve.path, previous, clip);
                bound.curves.push_back({&curve, binding, 0});
                // Position, rotation and scale curves of one child add three entries to curves but
                // one index here, so ShowPose checks each target once.
                if (std::find(bound.bindings.begin(), bound.bindings.end(), binding) == bound.bindings.end())
                    bound.bindings.push_back(binding);
            } else if (curve.property == CurveProperty::Position) {
                bound.rootPosition = &curve;
            } else if (curve.property == CurveProperty::Rotation) {
                bound.rootRotation = &curve;
            } else {
                bound.rootScale = &curve;
            }
        }
    }
    _triggers.assign(_base->GetTriggers().size(), 0);
}

// Returns an index, not a pointer, because later additions can reallocate _bindings. A path is
// looked up among the new bindings first, then the previous ones, and only then in the scene, so
// clips that animate the same child share one binding and one rest pose.
int Animator::BindingFor(const std::string& path, std::vector<Binding>& previous, const AnimationClip& clip) {
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i].path == path) return static_cast<int>(i);
    // A transform bound before keeps the rest pose it had before it was first animated.
    for (Binding& old : previous) {
        if (old.path == path) {
            _bindings.push_back(std::move(old));
            return static_cast<int>(_bindings.size() - 1);
        }
    }
    Binding binding;
    binding.path = path;
    if (SceneObject* object = GetSceneObject().FindByPath(path)) {
        Transform& target = object->GetTransform();
        binding.target = &target;
        binding.restPosition = target.GetLocalPosition();
        binding.restRotation = target.GetLocalRotation();
        binding.restScale = target.GetLocalScale();
    } else {
        Fault::Scene(fmt::format("Animator on \"{}\": clip \"{}\" animates \"{}\", which is not below it; "
                                 "those curves do nothing",
                                 GetSceneObject().GetPath(), clip.GetName(), path),
                     LogLevel::Warning);
    }
    // Added even without a target: the curves need a valid index, and the next curve of this path
    // finds it above and gives no second warning.
    _bindings.push_back(std::move(binding));
    return static_cast<int>(_bindings.size() - 1);
}

void Animator::StartOver() {
    _state = _base ? _base->GetDefaultState() : -1;
    _time = 0;
    std::fill(_triggers.begin(), _triggers.end(), 0);
}

void Animator::RestoreRestPose() {
    // Covers children only: root curves get no binding, so distance travelled by root motion is
    // not undone.
    for (const Binding& binding : _bindings) {
        if (Transform* target = binding.target.Get()) {
            target->SetLocalPosition(binding.restPosition);
            target->SetLocalRotation(binding.restRotation);
            target->SetLocalScale(binding.restScale);
        }
    }
}

void Animator::OnEnable() {
    if (const BoundClip* clip = CurrentClip()) ShowPose(*clip, _time);
}

void Animator::OnDisable() {
    if (_keepStateOnDisable) return;
    RestoreRestPose();
    StartOver();
}

void Animator::Update() {
    const float seconds = Time::DeltaTime();
    // A trigger set while time is stopped still reaches Advance, which then changes state with
    // zero seconds to play.
    if (seconds == 0.0f && std::find(_triggers.begin(), _triggers.end(), 1) == _triggers.end()) {
        // Time stands still and no trigger asks for anything: the clip stays where it is.
        if (const BoundClip* bound = CurrentClip()) ShowPose(*bound, _time);
        return;
    }
    Advance(seconds);
}

void Animator::SetTrigger(int parameterId) {
    const int trigger = _base ? _base->FindTrigger(parameterId) : -1;
    if (trigger >= 0) {
        _triggers[trigger] = 1;
        return;
    }
    // One warning per animator, whatever the id, so a caller that repeats it each frame does not
    // flood the log.
    if (_warnedUnknownTrigger) return;
    _warnedUnknownTrigger = true;
    Fault::Scene(fmt::format("Animator on \"{}\": {} has no trigger with id {}; the trigger is ignored",
                             GetSceneObject().GetPath(),
                             _base ? fmt::format("controller \"{}\"", _base->GetSource()) : "no controller",
                             parameterId),
                 LogLevel::Warning);
}

void Animator::ResetTrigger(int parameterId) {
    const int trigger = _base ? _base->FindTrigger(parameterId) : -1;
    if (trigger >= 0) _triggers[trigger] = 0;
}

bool Animator::Play(std::string_view stateName) {
    const int state = _base ? _base->FindState(stateName) : -1;
    if (state < 0) {
        Fault::Scene(fmt::format("Animator on \"{}\": no state named \"{}\" to play",
                                 GetSceneObject().GetPath(), stateName),
                     LogLevel::Warning);
        return false;
    }
    // Set triggers are left alone, so the next Advance may leave this state at once. No pose is
    // shown here; that waits for the next Update or OnEnable.
    _state = state;
    _time = 0;
    return true;
}

const std::string& Animator::GetCurrentStateName() const {
    static const std::string none;
    return _base && _state >= 0 ? _base->GetStates()[_state].name : none;
}

// Null means there is nothing to play: no controller, no state, or a state whose clip is -1.
const Animator::BoundClip* Animator::CurrentClip() const {
    if (!_base || _state < 0) return nullptr;
    const int slot = _base->GetStates()[_state].clip;
    return slot >= 0 ? &_clips[slot] : nullptr;
}

void Animator::TakeTriggeredTransition() {
    // The list has any-state transitions first. In state 2 with triggers 0 and 1 set, an any-state
    // transition on 1 wins over one from 2 to 3 on 0, and trigger 0 stays set for a later update.
    for (const AnimatorTransition& transition : _base->GetTransitions()) {
        if (transition.from != AnimatorTransition::kAnyState && transition.from != _state) continue;
        if (!_triggers[transition.trigger]) continue;
        _triggers[transition.trigger] = 0;
        _state = transition.to;
        _time = 0;
        return;
    }
}

void Animator::Advance(float seconds) {
    if (!_base) return;
    TakeTriggeredTransition();
    float remaining = seconds;
    // Each pass plays up to one clip end and carries the rest over. At _time 0.75 in a looping
    // clip of length 1, 0.5 seconds give end 1.25: the root moves from 0.75 to 1, remaining
    // becomes 0.25, and the second pass moves it from 0 to 0.25. The split is needed because
    // MoveRoot uses the difference of two samples, and going from 0.75 straight to 0.25 would undo
    // part of the motion.
    for (int ends = 0;; ++ends) {
        const BoundClip* bound = CurrentClip();
        if (!bound) return;  // a state without motion: nothing moves
        const float length = bound->clip->GetLength();
        const float end = _time + remaining;
        if (end < length) {
            MoveRoot(*bound, _time, end);
            _time = end;
            break;
        }
        MoveRoot(*bound, _time, length);
        remaining = end - length;
        const int exitState = _base->GetStates()[_state].exitState;
        if (bound->clip->IsLooping()) {
            _time = 0;
        } else if (exitState >= 0) {
            // Children the next clip does not animate keep this pose, and if the next state has no
            // clip, the loop returns before ShowPose.
            ApplyPose(*bound, length);  // the clip shows its last key before it is left
            _state = exitState;
            _time = 0;
        } else {
            _time = length;  // hold the last key
            break;
        }
        if (ends == kMaxClipEndsPerUpdate) {
            // Skips whole loops without root motion: with length 0.25 and 5.125 left, _time
            // becomes 0.125.
            if (bound->clip->IsLooping()) _time = std::fmod(remaining, length);
            break;
        }
    }
    if (const BoundClip* bound = CurrentClip()) ShowPose(*bound, _time);
}

void Animator::MoveRoot(const BoundClip& bound, float from, float to) {
    if (!_applyRootMotion || from == to || (!bound.rootPosition && !bound.rootRotation)) return;
    // The clip's root pose is relative to a frame fixed at the state's start; the object is
    // moved by the change of that pose, seen from where the object stands now.
    const Quaternion rotationFrom =
        bound.rootRotation ? bound.rootRotation->EvaluateRotation(from) : Quaternion(1, 0, 0, 0);
    const Vector3 positionFrom = bound.rootPosition ? bound.rootPosition->Evaluate(from) : Vector3(0);
    const Vector3 positionTo = bound.rootPosition ? bound.rootPosition->Evaluate(to) : Vector3(0);
    Transform& transform = GetTransform();
    // `frame` is the orientation of the clip's fixed frame as it lies now. With the object at yaw
    // 30 and the clip going from 10 to 25, frame is 20 and the result 45, a turn of 15. Without a
    // rotation curve it is the object's own rotation, so steps follow its facing.
    const Quaternion frame = transform.GetLocalRotation() * glm::inverse(rotationFrom);
    transform.SetLocalPosition(transform.GetLocalPosition() + frame * (positionTo - positionFrom));
    if (bound.rootRotation)
        transform.SetLocalRotation(glm::normalize(frame * bound.rootRotation->EvaluateRotation(to)));
}

void Animator::ShowPose(const BoundClip& bound, float time) {
    // The animator's own transform has no binding and so no recorded version to compare; with a
    // root scale the pose is therefore applied each time.
    const bool rootScale = _applyRootMotion && bound.rootScale;
    if (_posedClip == &bound && _posedTime == time && !rootScale) {
        // Its targets are in its own scene: while nothing there has moved, neither have they.
        const std::uint64_t stamp = GetTransform().GetSceneStamp();
        if (stamp == _posedStamp) return;
        // Remembered even if no target moved, so movement elsewhere in the scene costs this scan
        // once, not on each later frame.
        _posedStamp = stamp;
        bool moved = false;
        for (const int index : bound.bindings) {
            const Binding& binding = _bindings[index];
            const Transform* target = binding.target.Get();
            if (target && target->GetVersion() != binding.posedVersion) {
                moved = true;
                break;
            }
        }
        if (!moved) return;
    }
    ApplyPose(bound, time);
    _posedClip = &bound;
    _posedTime = time;
    // Read after ApplyPose so that its own writes do not count as a later change.
    _posedStamp = GetTransform().GetSceneStamp();
}

void Animator::ApplyPose(const BoundClip& bound, float time) {
    for (const BoundCurve& bc : bound.curves) {
        Binding& binding = _bindings[bc.binding];
        Transform* target = binding.target.Get();
        if (!target) continue;
        switch (bc.curve->property) {
            case CurveProperty::Position:
                target->SetLocalPosition(bc.curve->Evaluate(time, &bc.cursor));
                break;
            case CurveProperty::Rotation:
                target->SetLocalRotation(bc.curve->EvaluateRotation(time, &bc.cursor));
                break;
            case CurveProperty::Scale:
                target->SetLocalScale(bc.curve->Evaluate(time, &bc.cursor));
                break;
        }
        // Only a change of the target itself moves its version: after its last curve it is final.
        binding.posedVersion = target->GetVersion();
    }
    if (_applyRootMotion && bound.rootScale) GetTransform().SetLocalScale(bound.rootScale->Evaluate(time));
}

}  // namespace Engine
