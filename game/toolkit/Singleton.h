#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "game/toolkit/DebugUtils.h"

namespace _Tools::Helpers {

/// Gives a manager class one registered, scene-wide instance. T is the derived class itself;
/// Base the component class it extends (the price lists extend their own base).
template <class T, class Base = Engine::Component>
class Singleton : public Base {
public:
    using Base::Base;

    /// The registered instance while it lives, else nullptr. Assigned only during wake; a
    /// destroyed instance reads as absent until the next one wakes and replaces it.
    static T* Instance() { return _instance.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        Base::VisitFields(v);
        RH_FIELD(v, _dontDestroyOnLoad);
    }

protected:
    /// Hook run once at the end of a successful wake.
    virtual void OnAwake() {}
    /// The class name used in the duplicate warning.
    virtual std::string_view SingletonName() const { return this->GetClassName(); }

    void Awake() override {
        if (_instance) {
            DebugUtils::LogWarning("There's more than one instance of " + std::string(SingletonName()) +
                                   " in the scene!");
            Engine::Runtime::Current().Destroy(this->GetSceneObject());
            return;
        }
        _instance = static_cast<T*>(this);
        if (_dontDestroyOnLoad) {
            this->GetTransform().SetParent(nullptr);
            Engine::Runtime::Current().DontDestroyOnLoad(this->GetSceneObject());
        }
        OnAwake();
    }

    bool _dontDestroyOnLoad = false;

private:
    static inline Engine::Ref<T> _instance;
};

}  // namespace _Tools::Helpers
