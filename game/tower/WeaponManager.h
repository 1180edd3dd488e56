#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/toolkit/Singleton.h"
#include "game/tower/WeaponRecord.h"

namespace _Game::Gun {

/// Owns the tower's sequence of weapon models and handles the build-up purchase.
class WeaponManager final : public _Tools::Helpers::Singleton<WeaponManager> {
    RH_COMPONENT(WeaponManager)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        RH_FIELD(v, _towerBase);
        RH_FIELD(v, _weaponRecords);
        RH_FIELD(v, _scaleFactor, 0);
        RH_FIELD(v, _scaleDuration, 0);
    }

    /// Raised once per successful build-up, before the build-up level and price advance.
    Engine::Event<> OnWeaponUpgrade;

    /// The index of the model shown.
    int CurrentIndex() const { return _currentIndex; }
    int ModelCount() const { return static_cast<int>(_weaponRecords.size()); }
    /// The gun of the model shown, or null without models.
    Engine::SceneObject* CurrentGun() const { return _currentGun.Get(); }
    bool IsTowerBaseVisible() const;

protected:
    void OnAwake() override;
    void Start() override;

private:
    void BuildUp_OnWeaponBuildUp(Engine::Action onUpdateValues);
    /// Shows the record's gun and pieces, each popping to `_scaleFactor` and back.
    void ShowWithPop(const WeaponRecord& record);
    void Pop(Engine::SceneObject& object);

    Engine::Ref<Engine::SceneObject> _towerBase;
    std::vector<WeaponRecord> _weaponRecords;
    float _scaleFactor = 1.2f;
    float _scaleDuration = 0.2f;
    int _currentIndex = 0;
    Engine::Ref<Engine::SceneObject> _currentGun;
    std::vector<Engine::Ref<Engine::SceneObject>> _currentTowers;
};

}  // namespace _Game::Gun
