/*
 * Each hook but Update appends the label and its own name to one journal, so a test can compare
 * the order of calls across objects.
 */
#pragma once
// A component that records its lifecycle into a shared journal, for the scene-layer tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace Probes {

// An inline function has one local static for the whole program, so all source files share this
// vector. It keeps growing until a test clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public Engine::Component {
    RH_COMPONENT(Probe)
public:
    std::string label = "p";
    int value = 0;
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Probe> peer;
    std::vector<int> numbers;

    void VisitFields(Engine::FieldVisitor& v) override {
        Engine::Visit(v, "label", label);
        Engine::Visit(v, "value", value);
        Engine::Visit(v, "target", target);
        Engine::Visit(v, "peer", peer);
        Engine::Visit(v, "numbers", numbers);
    }
    // Not passed to the visitor, unlike the fields above.
    int updates = 0;

protected:
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

/// Same journal, an earlier execution order.
class EarlyProbe final : public Probe {
    // Needs a type of its own because the execution order is registered per class.
    RH_COMPONENT(EarlyProbe)
};

}  // namespace Probes
