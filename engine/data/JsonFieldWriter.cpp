/*
 * Turns fields into JSON by visiting them, the counterpart of the reader: each one is converted
 * and stored through Put under its name. Lists and records are built as separate values by nested
 * writers and moved into the parent when complete.
 */
#include "engine/data/JsonFieldWriter.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/data/JsonValues.h"

namespace Engine {

using nlohmann::json;

JsonFieldWriter::JsonFieldWriter(json& out) : _out(out) {
    // An existing object is kept with its keys, which is how the "type" set by
    // WriteComponentFields survives.
    if (!_out.is_object()) _out = json::object();
}

JsonFieldWriter::JsonFieldWriter(json& element, ElementTag) : _out(element), _element(true) {}

void JsonFieldWriter::Put(std::string_view name, json value) {
    // An unnamed field replaces the whole element; a named one is stored as a key, turning a null
    // element into an object.
    if (_element && name.empty())
        _out = std::move(value);
    else
        _out[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Field(std::string_view name, bool& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, int& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, float& value) { Put(name, JsonValues::FromFloat(value)); }
void JsonFieldWriter::Field(std::string_view name, std::string& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
    // Reads the components through the address of `x`, so they must lie next to each other in
    // memory; the larger vectors rely on this too.
    Put(name, JsonValues::FromVector({&value.x, 2}));
}
void JsonFieldWriter::Field(std::string_view name, Vector3& value) {
    Put(name, JsonValues::FromVector({&value.x, 3}));
}
void JsonFieldWriter::Field(std::string_view name, Vector4& value) {
    Put(name, JsonValues::FromVector({&value.x, 4}));
}
void JsonFieldWriter::Field(std::string_view name, Quaternion& value) {
    // Rotations are stored as three Euler angles, the form JsonValues::ToRotation accepts.
    Vector3 euler = Math::ToEuler(value);
    Put(name, JsonValues::FromVector({&euler.x, 3}));
}
void JsonFieldWriter::Field(std::string_view name, Color& value) { Put(name, JsonValues::FromColor(value)); }

void JsonFieldWriter::Enum(std::string_view name, int& value, std::span<const EnumName> names) {
    Put(name, JsonValues::FromEnum(value, names));
}

void JsonFieldWriter::Reference(std::string_view name, RefField& field) {
    Object* target = field.Get();
    if (!target) {
        Put(name, nullptr);
    } else if (auto* object = dynamic_cast<SceneObject*>(target)) {
        Put(name, object->GetPath());
    } else {
        // The cast is unchecked: a target that is not a SceneObject has to be a Component.
        auto& component = static_cast<Component&>(*target);
        Put(name, fmt::format("{}:{}", component.GetSceneObject().GetPath(), component.GetClassName()));
    }
}

void JsonFieldWriter::List(std::string_view name, ListField& field) {
    json array = json::array();
    for (std::size_t i = 0; i < field.Size(); ++i) {
        // The null is a placeholder for the element writer to fill. That writer refers into the
        // array and is gone before the next push_back can move the elements.
        array.push_back(nullptr);
        JsonFieldWriter element(array.back(), ElementTag{});
        field.VisitElement(element, i);
    }
    Put(name, std::move(array));
}

void JsonFieldWriter::Record(std::string_view name, RecordField& field) {
    json record = json::object();
    JsonFieldWriter writer(record);
    field.VisitFields(writer);
    Put(name, std::move(record));
}

json WriteComponentFields(Component& component) {
    json out = json::object();
    out["type"] = std::string(component.GetClassName());
    JsonFieldWriter writer(out);
    component.VisitFields(writer);
    return out;
}

}  // namespace Engine
