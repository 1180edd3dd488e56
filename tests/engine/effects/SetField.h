/*
 * Writes one field of a component through its own VisitFields. SetField passes in a FieldSetter,
 * whose Field overloads all lead to Set, which assigns on a matching name. A name that is not
 * found, or a field of another type, ends in std::logic_error. Enum, reference, list and record
 * fields are passed over, so asking for one reports it as not found.
 */
#pragma once
// Sets a designer field by its name, through the same declaration the scene loader reads.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Engine::Testing {

template <class V>
class FieldSetter final : public FieldVisitor {
public:
    FieldSetter(std::string_view name, V value) : _name(name), _value(value) {}
    bool found = false;

    void Field(std::string_view n, bool& v) override { Set(n, v); }
    void Field(std::string_view n, int& v) override { Set(n, v); }
    void Field(std::string_view n, float& v) override { Set(n, v); }
    void Field(std::string_view n, std::string& v) override { Set(n, v); }
    void Field(std::string_view n, Vector2& v) override { Set(n, v); }
    void Field(std::string_view n, Vector3& v) override { Set(n, v); }
    void Field(std::string_view n, Vector4& v) override { Set(n, v); }
    void Field(std::string_view n, Quaternion& v) override { Set(n, v); }
    void Field(std::string_view n, Color& v) override { Set(n, v); }
    void Enum(std::string_view, int&, std::span<const EnumName>) override {}
    void Reference(std::string_view, RefField&) override {}
    void List(std::string_view, ListField&) override {}
    void Record(std::string_view, RecordField&) override {}

private:
    template <class F>
    void Set(std::string_view n, F& field) {
        if (n != _name) return;
        // Settled at compile time for each field type, because an assignment between unrelated
        // types would not compile. Nothing is converted: 1 for a float field throws, since V is
        // int, and so does a string literal for a std::string field.
        if constexpr (!std::is_same_v<F, V>)
            throw std::logic_error("field " + std::string(n) + " has another type");
        else
            field = _value;
        found = true;
    }
    // A view, not a copy: the name must outlive the visit, as it does within SetField.
    std::string_view _name;
    V _value;
};

/// Sets `component`'s designer field `name` to `value` (of the field's exact type).
template <class V>
void SetField(Component& component, std::string_view name, V value) {
    FieldSetter<V> setter(name, value);
    component.VisitFields(setter);
    if (!setter.found) throw std::logic_error("no field " + std::string(name));
}

}  // namespace Engine::Testing
