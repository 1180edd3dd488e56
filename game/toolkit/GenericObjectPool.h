#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/toolkit/Singleton.h"

namespace _Tools::Helpers {

/// The one pool of the toolkit: idle clones of a template, handed out oldest first. The pool
/// holds only idle objects, by checked reference: clones live at the root of the active scene and
/// go with it, and an idle clone that is gone is passed over, never handed out.
template <class T>
class GenericObjectPool : public Singleton<GenericObjectPool<T>> {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton<GenericObjectPool<T>>::VisitFields(v);
        RH_FIELD(v, _initialPoolSize, 1);
        RH_FIELD(v, _objectPrefab);
    }

    /// The oldest idle object, still inactive; grows the pool first when it is empty. Without a
    /// template there is nothing to hand out: nullptr.
    T* Get() {
        for (;;) {
            if (_idleCount == 0) AddObjects(_initialPoolSize);
            if (_idleCount == 0) return nullptr;
            T* object = _poolObjects[_front].Get();
            _poolObjects[_front] = nullptr;
            _front = (_front + 1) % _poolObjects.size();
            --_idleCount;
            if (!object) continue;
            ++_takenCount;
            return object;
        }
    }

    /// Deactivates the object and queues it as idle.
    void ReturnToPool(T* objectToReturn) {
        objectToReturn->GetSceneObject().SetActive(false);
        PushBack(objectToReturn);
    }

    /// Makes `count` inactive clones of the template and queues them. A size below 1 would leave
    /// Get with nothing to hand out, so the pool always grows by at least one.
    void AddObjects(int count) {
        T* prefab = _objectPrefab.Get();
        if (!prefab) return;
        for (int i = 0; i < std::max(count, 1); ++i) {
            T* clone = Engine::Runtime::Current().Instantiate(*prefab);
            clone->GetSceneObject().SetActive(false);
            PushBack(clone);
            ++_createdCount;
        }
    }

    std::size_t IdleCount() const { return _idleCount; }
    /// Objects handed out since the pool was made.
    std::size_t TakenCount() const { return _takenCount; }
    /// Clones made since the pool was made; those not idle are out with their takers.
    std::size_t CreatedCount() const { return _createdCount; }

protected:
    void PushBack(T* object) {
        if (_idleCount == _poolObjects.size()) {
            // Full: unroll the ring so its oldest entry comes first, then make room.
            std::rotate(_poolObjects.begin(), _poolObjects.begin() + static_cast<std::ptrdiff_t>(_front),
                        _poolObjects.end());
            _front = 0;
            _poolObjects.resize(std::max<std::size_t>(2 * _poolObjects.size(), 4));
        }
        _poolObjects[(_front + _idleCount) % _poolObjects.size()] = object;
        ++_idleCount;
    }

    std::string_view SingletonName() const override { return "GenericObjectPool"; }

    int _initialPoolSize = 1;
    Engine::Ref<T> _objectPrefab;
    // The idle objects, oldest first, in a ring that grows only with the pool: a queue that
    // allocates as it cycles would cost an allocation every few hundred takes in steady play.
    std::vector<Engine::Ref<T>> _poolObjects;
    std::size_t _front = 0;
    std::size_t _idleCount = 0;
    std::size_t _takenCount = 0;
    std::size_t _createdCount = 0;
};

}  // namespace _Tools::Helpers
