#pragma once
// Sets one designer field of a component by its name, as a scene file would.
#include <string_view>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Testing {

class FieldPoke final : public Engine::FieldVisitor {
public:
    using Value = std::variant<bool, int, float, Engine::Object*>;

    static void Set(Engine::Component& component, std::string_view name, Value value) {
        FieldPoke poke(name, value);
        component.VisitFields(poke);
    }

    void Field(std::string_view n, bool& v) override { Take(n, v); }
    void Field(std::string_view n, int& v) override { Take(n, v); }
    void Field(std::string_view n, float& v) override { Take(n, v); }
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Engine::Vector2&) override {}
    void Field(std::string_view, Engine::Vector3&) override {}
    void Field(std::string_view, Engine::Vector4&) override {}
    void Field(std::string_view, Engine::Quaternion&) override {}
    void Field(std::string_view, Engine::Color&) override {}
    void Enum(std::string_view, int&, std::span<const Engine::EnumName>) override {}
    void Reference(std::string_view n, Engine::RefField& f) override {
        if (n == _name) f.Set(std::get<Engine::Object*>(_value));
    }
    void List(std::string_view, Engine::ListField&) override {}
    void Record(std::string_view, Engine::RecordField&) override {}

private:
    FieldPoke(std::string_view name, Value value) : _name(name), _value(value) {}
    template <class T>
    void Take(std::string_view n, T& out) {
        if (n == _name) out = std::get<T>(_value);
    }
    std::string_view _name;
    Value _value;
};

}  // namespace Testing
