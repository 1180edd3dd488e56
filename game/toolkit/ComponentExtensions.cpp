#include "game/toolkit/ComponentExtensions.h"

#include <fmt/format.h>

#include "game/toolkit/DebugUtils.h"

namespace _Tools::Extensions {

// Callers pass what they hold: a live pointer (Instance() and Ref::Get() answer nullptr for a
// destroyed target), so a non-null pointer here is alive.
bool ComponentExtensions::IsNotNull(const Engine::Object* originalComponent, std::string_view refComponentName,
                                    const Engine::Transform* refTransform) {
    if (originalComponent) return true;
    if (refTransform)
        Helpers::DebugUtils::LogError(fmt::format("No reference of {0} found in {1}!", refComponentName,
                                                  refTransform->GetSceneObject().GetName()));
    else
        Helpers::DebugUtils::LogError(fmt::format("No instance of {0} found!", refComponentName));
    return false;
}

}  // namespace _Tools::Extensions
