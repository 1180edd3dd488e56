/*
 * Lets code that knows only Object read, assign and look up a typed Ref<T>, with dynamic_cast
 * checking each non-null assignment. A Transform is represented by its scene object in both
 * directions: Get returns that object, and Set takes one and stores its transform.
 */
#pragma once
// Reference fields need to know scene objects and components; kept apart so that
// FieldVisitor.h stays readable.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Engine::Detail {

template <class T>
struct RefFieldOf<Ref<T>> final : RefField {
    explicit RefFieldOf(Ref<T>& r) : ref(r) {}
    Object* Get() const override {
        T* target = ref.Get();
        if constexpr (std::is_same_v<T, Transform>)
            return target ? &target->GetSceneObject() : nullptr;
        else
            return target ? static_cast<Object*>(target) : nullptr;
    }
    // Null clears the reference and succeeds; an object of the wrong type returns false and leaves
    // the old target in place.
    bool Set(Object* object) override {
        if (!object) {
            ref = nullptr;
            return true;
        }
        if constexpr (std::is_same_v<T, Transform>) {
            auto* so = dynamic_cast<SceneObject*>(object);
            if (!so) return false;
            ref = &so->GetTransform();
        } else {
            auto* typed = dynamic_cast<T*>(object);
            if (!typed) return false;
            ref = typed;
        }
        return true;
    }
    // Must agree with FindOn: true for just those types where FindOn returns the object itself.
    bool WantsSceneObject() const override {
        return std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform>;
    }
    Object* FindOn(SceneObject& object) const override {
        if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform>)
            return &object;
        else
            return object.GetComponent<T>();
    }
    Ref<T>& ref;
};

}  // namespace Engine::Detail
