/*
 * Carries a part through its cycle: taken from its pool, posed, activated, and cleaned up when it
 * is deactivated. Activation finds the body and trail children, hides the body for a frame and
 * enters the part in the shared TrainPartManager::TrainParts; deactivation undoes the entry and
 * clears the trail. The delayed effects are routines that check after their wait that the part
 * still exists.
 */
#include "game/trains/TrainPart.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/effects/PooledEffect.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/TrainPartManager.h"
#include "game/trains/TrainTrackFollower.h"

namespace _Game::Train {

using _Tools::Extensions::ComponentExtensions;
using Managers::TrainPartManager;

TrainPart* TrainPart::GetTrainPart() {
    TrainPart* part = FindCorrectPart();
    if (!part) return nullptr;
    // The pose is reset before activation, so nothing that runs on activation sees the place where
    // the part was last used.
    part->GetTransform().SetPosition({0, 0, 0});
    part->GetTransform().SetEulerAngles({0, 0, 0});
    part->GetSceneObject().SetActive(true);
    return part;
}

TrainTrackFollower* TrainPart::GetFollower() const { return GetComponent<TrainTrackFollower>(); }

void TrainPart::DisableTrail() {
    Engine::Trail* trail = _trainTrail.Get();
    if (!trail) return;
    // Points kept here would draw a streak from the old place to the new one when the trail is
    // next shown.
    trail->Clear();
    trail->GetSceneObject().SetActive(false);
}

bool TrainPart::IsTrailShown() const {
    const Engine::Trail* trail = _trainTrail.Get();
    return trail && trail->GetSceneObject().IsActiveInHierarchy();
}

Engine::Routine TrainPart::EnableTrail() {
    // Hosted by the holder, so it outlives a deactivation of this part; a dead part is skipped.
    const Engine::Ref<TrainPart> self(this);
    co_await Engine::WaitSeconds{0.1f};
    if (!self) co_return;
    if (Engine::Trail* trail = _trainTrail.Get()) trail->GetSceneObject().SetActive(true);
}

Engine::Routine TrainPart::ShowPoofEffect() {
    const Engine::Ref<TrainPart> self(this);
    co_await Engine::WaitSeconds{0.05f};
    if (!self) co_return;
    auto* pool = _Tools::Helpers::GenericObjectPool<Effects::PoofEffect>::Instance();
    if (!ComponentExtensions::IsNotNull(pool, "PoofEffectPool", nullptr)) co_return;
    Effects::PoofEffect* poof = pool->Get();
    if (!poof) co_return;
    // Read after the wait, so the effect appears where the part has moved to, not at the origin
    // where GetTrainPart put it.
    poof->GetTransform().SetPosition(GetTransform().GetPosition());
    poof->GetSceneObject().SetActive(true);
}

Engine::Routine TrainPart::EnableChildRoutine() {
    Engine::SceneObject* structure = _trainStructure.Get();
    if (!structure) co_return;
    structure->SetActive(false);
    co_await Engine::WaitEndOfFrame{};
    // The reference is read again because the body may have been destroyed during the wait.
    if (Engine::SceneObject* body = _trainStructure.Get()) body->SetActive(true);
}

void TrainPart::OnEnable() {
    Engine::Transform& transform = GetTransform();
    // Both children are looked up at each activation, by position: reordering them in a prefab
    // would swap body and trail. A missing child leaves a null reference, which the body and trail
    // methods skip.
    _trainStructure = transform.GetChildCount() > 0 ? &transform.GetChild(0)->GetSceneObject() : nullptr;
    _trainTrail = transform.GetChildCount() > 1
                      ? transform.GetChild(1)->GetSceneObject().GetComponent<Engine::Trail>()
                      : nullptr;
    StartRoutine(EnableChildRoutine());
    TrainPartManager::TrainParts.push_back(this);
}

void TrainPart::OnDisable() {
    DisableTrail();
    auto& parts = TrainPartManager::TrainParts;
    const auto isThis = [this](const Engine::Ref<TrainPart>& part) { return part.Raw() == this; };
    // The part may already be gone from the list, so the result is tested; erasing keeps the
    // others in order of activation.
    if (auto it = std::find_if(parts.begin(), parts.end(), isThis); it != parts.end()) parts.erase(it);
}

}  // namespace _Game::Train
