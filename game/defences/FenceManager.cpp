/*
 * Keeps the shown fence model, the index into _fences and the saved index in step. Start
 * subscribes to the game-load event, which leads to LoadFence, and to the upgrade signal, which
 * goes through UpgradeManager::Purchase with one callback testing for a next model and one
 * switching to it. Reaching the last model also saves a maxed-out flag.
 */
#include "game/defences/FenceManager.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fault.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/LoadManager.h"
#include "game/flow/Signals.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/DebugUtils.h"
#include "game/toolkit/Prefs.h"

RH_REGISTER_COMPONENT(_Game::Managers::FenceManager);

namespace _Game::Managers {

using _Tools::Extensions::ComponentExtensions;
using _Tools::Helpers::DebugUtils;
using _Tools::Helpers::Prefs;
using Helpers::ConstUtils;

void FenceManager::Start() {
    if (LoadManager* load = LoadManager::Instance();
        ComponentExtensions::IsNotNull(load, "LoadManager", nullptr))
        load->OnGameLoad.Subscribe(this, &FenceManager::LoadManager_OnGameLoad);
    Signals::OnFenceUpgrade.Subscribe(this, &FenceManager::UpgradeFence_OnFenceUpgrade);
}

void FenceManager::LoadFence() {
    // Without this return the last index would be -1 and the lookup below would read outside the
    // vector.
    if (_fences.empty()) {
        DebugUtils::LogError("FenceManager has no fence models to show");
        return;
    }
    const int saved = Prefs::GetInt(ConstUtils::FENCE_INDEX, 0);
    const int last = ModelCount() - 1;
    // With four models a saved 7 becomes 3 and a saved -2 becomes 0; a value from 0 to 3 is kept.
    _fenceIndex = saved < 0 ? 0 : (saved > last ? last : saved);
    if (_fenceIndex != saved) {
        // A damaged or hand-edited save must not leave the field without a fence.
        Engine::Fault::Player("Saved FenceIndex " + std::to_string(saved) + " is outside the " +
                              std::to_string(ModelCount()) + " fence models; showing model " +
                              std::to_string(_fenceIndex));
        Prefs::SetInt(ConstUtils::FENCE_INDEX, _fenceIndex);
        if (_fenceIndex == last) Prefs::SetInt(ConstUtils::FENCE_MAXED_OUT, 1);
    }
    // Only the chosen model is switched on and the others are not touched, so they have to start
    // inactive for a single fence to show.
    _activeFence = _fences[_fenceIndex];
    if (Engine::SceneObject* fence = _activeFence.Get()) fence->SetActive(true);
}

void FenceManager::UpgradeFence_OnFenceUpgrade(Engine::Action onUpdateValues) {
    // No next model: nothing to buy.
    UpgradeManager::Purchase(FenceUpgradeManager::Instance(), "FenceUpgradeManager", OnFenceUpgraded, onUpdateValues,
                             [this] { return _fenceIndex + 1 < ModelCount(); },
                             [this] {
                                 // The old model has to be hidden before _activeFence is replaced,
                                 // since that reference is the only record of which one is
                                 // showing.
                                 if (Engine::SceneObject* old = _activeFence.Get()) old->SetActive(false);
                                 ++_fenceIndex;
                                 // With four models this is met on the step from index 2 to 3. The
                                 // test above has already made sure that the raised index is a
                                 // valid one.
                                 if (_fenceIndex == ModelCount() - 1) Prefs::SetInt(ConstUtils::FENCE_MAXED_OUT, 1);
                                 _activeFence = _fences[_fenceIndex];
                                 if (Engine::SceneObject* fence = _activeFence.Get()) {
                                     fence->SetActive(true);
                                     // Brings the model in at full size, whatever scale its
                                     // transform held.
                                     fence->GetTransform().SetLocalScale({1, 1, 1});
                                 }
                                 PlayPoofEffect();
                                 Prefs::SetInt(ConstUtils::FENCE_INDEX, _fenceIndex);
                             });
}

void FenceManager::PlayPoofEffect() {
    for (const auto& poof : _poofEffects)
        if (Engine::ParticleSystem* particles = poof.Get()) particles->Play();
}

}  // namespace _Game::Managers
