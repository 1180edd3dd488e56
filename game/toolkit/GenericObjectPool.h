#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/toolkit/Singleton.h"

namespace _Tools::Helpers {

/// A first-in first-out queue on a ring of slots. It grows only when asked to hold more than it
/// ever has, so handing objects out and taking them back, over and over, allocates nothing (a
/// double-ended queue allocates and frees blocks as its contents move along).
template <class T>
class PoolQueue {
public:
    bool empty() const { return _count == 0; }
    std::size_t size() const { return _count; }
    T* front() const { return _slots[_head]; }
    void pop_front() {
        _head = (_head + 1) % _slots.size();
        --_count;
    }
    void push_back(T* item) {
        if (_count == _slots.size()) Reserve(std::max<std::size_t>(8, _slots.size() * 2));
        _slots[(_head + _count) % _slots.size()] = item;
        ++_count;
    }
    /// Makes room for `capacity` items at once.
    void Reserve(std::size_t capacity) {
        if (capacity <= _slots.size()) return;
        std::vector<T*> slots(capacity, nullptr);
        for (std::size_t i = 0; i < _count; ++i) slots[i] = _slots[(_head + i) % _slots.size()];
        _slots.swap(slots);
        _head = 0;
    }

private:
    std::vector<T*> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

/// The one pool of the toolkit: idle clones of a template, handed out oldest first. The pool
/// holds only idle objects; clones live at the root of the active scene and go with it.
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
        if (_poolObjects.empty()) AddObjects(_initialPoolSize);
        if (_poolObjects.empty()) return nullptr;
        T* object = _poolObjects.front();
        _poolObjects.pop_front();
        ++_takenCount;
        return object;
    }

    /// Deactivates the object and queues it as idle.
    void ReturnToPool(T* objectToReturn) {
        objectToReturn->GetSceneObject().SetActive(false);
        _poolObjects.push_back(objectToReturn);
    }

    /// Makes `count` inactive clones of the template and queues them. A size below 1 would leave
    /// Get with nothing to hand out, so the pool always grows by at least one.
    void AddObjects(int count) {
        T* prefab = _objectPrefab.Get();
        if (!prefab) return;
        // Room for every object this pool has made, so giving them back never grows the queue.
        _created += static_cast<std::size_t>(std::max(count, 1));
        _poolObjects.Reserve(_created);
        for (int i = 0; i < std::max(count, 1); ++i) {
            T* clone = Engine::Runtime::Current().Instantiate(*prefab);
            clone->GetSceneObject().SetActive(false);
            _poolObjects.push_back(clone);
            ++_createdCount;
        }
    }

    std::size_t IdleCount() const { return _poolObjects.size(); }
    /// Objects handed out since the pool was made.
    std::size_t TakenCount() const { return _takenCount; }
    /// Clones made since the pool was made; those not idle are out with their takers.
    std::size_t CreatedCount() const { return _createdCount; }

protected:
    std::string_view SingletonName() const override { return "GenericObjectPool"; }

    int _initialPoolSize = 1;
    Engine::Ref<T> _objectPrefab;
    PoolQueue<T> _poolObjects;
    std::size_t _created = 0;
    std::size_t _takenCount = 0;
    std::size_t _createdCount = 0;
};

}  // namespace _Tools::Helpers
