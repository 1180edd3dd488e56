#include "game/toolkit/ComponentExtensions.h"

#include <string>

#include "game/toolkit/DebugUtils.h"

namespace _Tools::Extensions {

// Callers pass what they hold: a live pointer (Instance() and Ref::Get() answer nullptr for a
// destroyed target), so a non-null pointer here is alive.
bool ComponentExtensions::IsNotNull(const Engine::Object* originalComponent, std::string_view refComponentName,
                                    const Engine::Transform* refTransform) {
    if (originalComponent) return true;
    if (refTransform)
        Helpers::DebugUtils::LogError("No reference of " + std::string(refComponentName) + " found in " +
                                      refTransform->GetSceneObject().GetName() + "!");
    else
        Helpers::DebugUtils::LogError("No instance of " + std::string(refComponentName) + " found!");
    return false;
}

}  // namespace _Tools::Extensions
