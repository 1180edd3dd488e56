#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace Engine {

class Component;

/// Writes designer fields into a JSON object in the form the scene files use, so what it writes
/// reads back to the same values. A reference is written as the target's path from its
/// hierarchy root ("Trains/Small", or "Trains/Small:TrainPartGenerator" for a component), null
/// when absent.
class JsonFieldWriter final : public FieldVisitor {
public:
    /// `out` becomes an object holding the fields; it must outlive the writer.
    explicit JsonFieldWriter(nlohmann::json& out);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Vector4& value) override;
    void Field(std::string_view name, Quaternion& value) override;
    void Field(std::string_view name, Color& value) override;
    void Enum(std::string_view name, int& value, std::span<const EnumName> names) override;
    void Reference(std::string_view name, RefField& field) override;
    void List(std::string_view name, ListField& field) override;
    void Record(std::string_view name, RecordField& field) override;

private:
    struct ElementTag {};
    JsonFieldWriter(nlohmann::json& element, ElementTag);
    void Put(std::string_view name, nlohmann::json value);

    nlohmann::json& _out;
    bool _element = false;  // an unnamed field is the list element itself
};

/// A component's designer fields as a JSON object, its class name under "type".
nlohmann::json WriteComponentFields(Component& component);

}  // namespace Engine
