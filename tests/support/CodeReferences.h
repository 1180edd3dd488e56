#pragma once
// Resolves the references of JSON used by scenes that tests build in code: "prefabs/<Name>" for
// the templates the test made, else a path in the scene being built, optionally followed by
// ":ClassName".
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/JsonFieldReader.h"

namespace TestSupport {

class CodeReferences final : public Engine::ReferenceResolver {
public:
    Engine::Object* Resolve(std::string_view text, Engine::RefField& field) override {
        const std::size_t colon = text.find(':');
        const std::string_view path = text.substr(0, colon);
        const std::string_view className = colon == std::string_view::npos ? "" : text.substr(colon + 1);
        Engine::SceneObject* object = nullptr;
        if (auto it = prefabs.find(path); it != prefabs.end())
            object = it->second;
        else if (scene)
            object = scene->Find(path);
        if (!object) throw std::logic_error("test scene has no object " + std::string(path));
        if (field.WantsSceneObject()) return object;
        if (className.empty()) return field.FindOn(*object);
        for (const auto& component : object->GetAllComponents())
            if (component->GetClassName() == className) return component.get();
        throw std::logic_error(std::string(path) + " has no " + std::string(className));
    }

    std::map<std::string, Engine::SceneObject*, std::less<>> prefabs;
    Engine::Scene* scene = nullptr;
};

}  // namespace TestSupport
