#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/effects/ParticleSystem.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// Shows one fence model at a time: the saved one once the game has loaded, and the next one
/// in purchase order each time the fence upgrade is bought.
class FenceManager final : public _Tools::Helpers::Singleton<FenceManager> {
    RH_COMPONENT(FenceManager)
public:
    /// Raised once per successful fence purchase, before the fence price rises.
    Engine::Event<> OnFenceUpgraded;

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        RH_FIELD(v, _fences);
        RH_FIELD(v, _poofEffects);
    }

    /// Shows the saved model; a saved index outside the models is brought back in range.
    void LoadFence();
    /// Plays every poof particle system, in order.
    void PlayPoofEffect();

    /// Whether LoadFence has run in this scene.
    bool IsLoaded() const { return _activeFence.IsAlive(); }
    int FenceIndex() const { return _fenceIndex; }
    int ModelCount() const { return static_cast<int>(_fences.size()); }

protected:
    void Start() override;

private:
    void LoadManager_OnGameLoad() { LoadFence(); }
    void UpgradeFence_OnFenceUpgrade(Engine::Action onUpdateValues);

    std::vector<Engine::Ref<Engine::SceneObject>> _fences;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _poofEffects;
    Engine::Ref<Engine::SceneObject> _activeFence;
    int _fenceIndex = 0;
};

}  // namespace _Game::Managers
