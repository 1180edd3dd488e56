/*
 * Keeps one map from class name to factory and execution order; an unregistered name gives null,
 * or order 0.
 */
#include "engine/core/ComponentRegistry.h"

namespace Engine {

std::map<std::string, ComponentRegistry::Entry, std::less<>>& ComponentRegistry::Entries() {
    // Built on first use, so registrations during static initialisation find it in any order.
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view className) {
    auto& entries = Entries();
    auto it = entries.find(className);
    return it == entries.end() ? nullptr : &it->second;
}

int ComponentRegistry::ExecutionOrderOf(std::string_view className) {
    const Entry* entry = Find(className);
    return entry ? entry->executionOrder : 0;
}

}  // namespace Engine
