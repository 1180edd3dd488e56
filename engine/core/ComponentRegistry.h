#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Component;

/// Maps class names, as scene files write them, to factories and execution orders.
class ComponentRegistry {
public:
    struct Entry {
        std::function<std::unique_ptr<Component>()> create;
        int executionOrder = 0;
    };

    template <class T>
    static bool Add(int executionOrder = 0) {
        Entries()[std::string(T::StaticClassName())] = {[] { return std::make_unique<T>(); },
                                                        executionOrder};
        return true;
    }
    static const Entry* Find(std::string_view className);
    static int ExecutionOrderOf(std::string_view className);
    static const std::map<std::string, Entry, std::less<>>& All() { return Entries(); }

private:
    static std::map<std::string, Entry, std::less<>>& Entries();
};

#define RH_CONCAT_INNER(a, b) a##b
#define RH_CONCAT(a, b) RH_CONCAT_INNER(a, b)
/// Registers a component class for scene files, with an execution order (lower runs first).
#define RH_REGISTER_COMPONENT_ORDER(Type, order) \
    static const bool RH_CONCAT(rhRegistered, __LINE__) = ::Engine::ComponentRegistry::Add<Type>(order)
#define RH_REGISTER_COMPONENT(Type) RH_REGISTER_COMPONENT_ORDER(Type, 0)

}  // namespace Engine
