#pragma once
// Sets one designer field of a component by its name, through the same declaration the scene
// loader reads. A pointer value sets a reference field; any other value must have the field's
// exact type. A name the component does not declare is a test bug and throws.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Testing {

template <class V>
class FieldSetter final : public Engine::FieldVisitor {
public:
    FieldSetter(std::string_view name, V value) : _name(name), _value(value) {}
    bool found = false;

    void Field(std::string_view n, bool& v) override { Set(n, v); }
    void Field(std::string_view n, int& v) override { Set(n, v); }
    void Field(std::string_view n, float& v) override { Set(n, v); }
    void Field(std::string_view n, std::string& v) override { Set(n, v); }
    void Field(std::string_view n, Engine::Vector2& v) override { Set(n, v); }
    void Field(std::string_view n, Engine::Vector3& v) override { Set(n, v); }
    void Field(std::string_view n, Engine::Vector4& v) override { Set(n, v); }
    void Field(std::string_view n, Engine::Quaternion& v) override { Set(n, v); }
    void Field(std::string_view n, Engine::Color& v) override { Set(n, v); }
    void Enum(std::string_view n, int& v, std::span<const Engine::EnumName>) override { Set(n, v); }
    void Reference(std::string_view n, Engine::RefField& f) override {
        if (n != _name) return;
        if constexpr (std::is_pointer_v<V>) {
            if (!f.Set(static_cast<Engine::Object*>(_value)))
                throw std::logic_error("field " + std::string(n) + " refers to another type");
        } else {
            throw std::logic_error("field " + std::string(n) + " is a reference");
        }
        found = true;
    }
    void List(std::string_view, Engine::ListField&) override {}
    void Record(std::string_view, Engine::RecordField&) override {}

private:
    template <class F>
    void Set(std::string_view n, F& field) {
        if (n != _name) return;
        if constexpr (!std::is_same_v<F, V>)
            throw std::logic_error("field " + std::string(n) + " has another type");
        else
            field = _value;
        found = true;
    }
    std::string_view _name;
    V _value;
};

struct FieldPoke {
    template <class V>
    static void Set(Engine::Component& component, std::string_view name, V value) {
        FieldSetter<V> setter(name, value);
        component.VisitFields(setter);
        if (!setter.found) throw std::logic_error("no field " + std::string(name));
    }
};

}  // namespace Testing
