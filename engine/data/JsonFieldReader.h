#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace Engine {

class Component;

/// Where the fields being read come from, for error messages.
struct FieldLocation {
    std::string file;    ///< "assets/scenes/Game.json"
    std::string object;  ///< object path, "Trains/Small" (empty when the fields belong to no object)
    std::string owner;   ///< the component or record class, "TrainPartGenerator"
};

/// Turns the text of a reference ("Trains/Small:TrainPartGenerator", "prefabs/Zombie.json") into
/// its target. Throws FieldError saying why when it cannot; null is handled by the reader.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual Object* Resolve(std::string_view text, RefField& field) = 0;
    /// Whether a scene is registered under `buildIndex`; files read without a project say yes.
    virtual bool HasBuildIndex(int buildIndex) const {
        (void)buildIndex;
        return true;
    }
    /// The names of the loaded assets of a kind, or null when they are unknown (files read
    /// without them accept every name).
    virtual const std::vector<std::string>* FindAssetNames(AssetName asset) const {
        (void)asset;
        return nullptr;
    }
};

/// Reads designer fields from a JSON object. A field the object lacks keeps its value; a value
/// of the wrong kind throws DataError naming the file, object, owner and field.
class JsonFieldReader final : public FieldVisitor {
public:
    /// `object` must outlive the reader; `resolver` may be null when no field is a reference.
    JsonFieldReader(const nlohmann::json& object, FieldLocation location, ReferenceResolver* resolver);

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
    /// Throws DataError naming the field and the range when `value` lies outside it.
    void Range(std::string_view name, double value, FieldRange range) override;
    /// Throws DataError naming the field when `value` names no loaded asset of the kind.
    void NamesAsset(std::string_view name, const std::string& value, AssetName asset) override;

    /// Throws DataError for the first key of the object that no visited field took
    /// (`ignoredKey` aside, e.g. "type").
    void RejectUnknownFields(std::string_view ignoredKey = {}) const;

private:
    JsonFieldReader(const nlohmann::json* object, const nlohmann::json* element,
                    const FieldLocation& location, std::string path, ReferenceResolver* resolver);

    const nlohmann::json* Take(std::string_view name);
    std::string PathOf(std::string_view name) const;
    template <class T, class Convert>
    void Read(std::string_view name, T& value, Convert convert);
    [[noreturn]] void Fail(std::string_view name, std::string_view reason) const;

    const nlohmann::json* _object;   // fields by name, or null when reading one list element
    const nlohmann::json* _element;  // the list element that an unnamed field reads
    FieldLocation _location;
    std::string _path;  // "TrainSpawner._records[2]"
    ReferenceResolver* _resolver;
    std::vector<std::string> _visited;
};

/// Reads a component's fields from its JSON object (whose "type" names the class) and rejects
/// keys that are no field of it.
void ReadComponentFields(Component& component, const nlohmann::json& object, FieldLocation location,
                         ReferenceResolver* resolver);

}  // namespace Engine
