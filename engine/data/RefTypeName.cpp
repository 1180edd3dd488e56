/*
 * Finds the class name for an error message by demangling the field's run-time type and cutting
 * out what stands inside "Ref<...>", without namespaces; if that fails, a general phrase is
 * returned.
 */
#include "engine/data/RefTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Engine {

std::string RefTargetTypeName(const RefField& field) {
    const char* mangled = typeid(field).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled) return "the field's type";
    // "Engine::Detail::RefFieldOf<Engine::Ref<_Game::Train::TrainPartGenerator> >"
    std::string name = demangled.get();
    // Searching after the first '<' skips the outer template's own name.
    std::size_t open = name.find("Ref<", name.find('<'));
    std::size_t close = name.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return "the field's type";
    name = name.substr(open + 4, close - open - 4);
    std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace Engine
