#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace _Tools::Extensions {

/// The check made before a component uses a reference to another component. A missing one is
/// reported by name: with the holder's transform as "No reference of {0} found in {1}!", for a
/// scene-wide instance (no transform) as "No instance of {0} found!".
struct ComponentExtensions {
    static bool IsNotNull(const Engine::Object* originalComponent, std::string_view refComponentName,
                          const Engine::Transform* refTransform);
    template <class T>
    static bool IsNotNull(const Engine::Ref<T>& originalComponent, std::string_view refComponentName,
                          const Engine::Transform* refTransform) {
        return IsNotNull(originalComponent.Get(), refComponentName, refTransform);
    }
};

}  // namespace _Tools::Extensions
