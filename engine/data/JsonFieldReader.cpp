/*
 * Fills a component's fields from a JSON object by visiting them: each name presented is looked
 * up, converted and assigned. Lists and records are read by child readers that share the location
 * and resolver but extend the path, so an error deep inside names its whole route. Names are noted
 * as they are visited and leftover keys are refused afterwards, so the check for unknown fields
 * has to follow the visit. Conversion faults arrive as FieldError and leave as DataError with the
 * place added.
 */
#include "engine/data/JsonFieldReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonValues.h"
#include "engine/data/RefTypeName.h"

namespace Engine {

using nlohmann::json;

// The path starts as the owner's name. The kind of value is checked only after delegation, because
// Fail needs the location and path in place.
JsonFieldReader::JsonFieldReader(const json& object, FieldLocation location, ReferenceResolver* resolver)
    : JsonFieldReader(&object, nullptr, location, location.owner, resolver) {
    if (!object.is_object())
        Fail({}, fmt::format("expected an object, got {}", JsonValues::Describe(object)));
}

// One of `object` and `element` is null: a reader serves either named fields or a single list
// element.
JsonFieldReader::JsonFieldReader(const json* object, const json* element, const FieldLocation& location,
                                 std::string path, ReferenceResolver* resolver)
    : _object(object), _element(element), _location(location), _path(std::move(path)), _resolver(resolver) {}

const json* JsonFieldReader::Take(std::string_view name) {
    // In a reader of an object `_element` is null, so an unnamed field there counts as absent.
    if (name.empty()) return _element;
    // Noted before the lookup, so that fields the object lacks still appear in the list of valid
    // names that RejectUnknownFields prints.
    _visited.emplace_back(name);
    if (!_object) return nullptr;
    auto it = _object->find(name);
    return it == _object->end() ? nullptr : &*it;
}

// "TrainSpawner._records[2]" and "speed" give "TrainSpawner._records[2].speed"; an empty name
// stands for the path itself, as in a list element.
std::string JsonFieldReader::PathOf(std::string_view name) const {
    if (name.empty()) return _path;
    return _path.empty() ? std::string(name) : fmt::format("{}.{}", _path, name);
}

// Gives, for example: assets/scenes/Game.json: object "Trains/Small", TrainPartGenerator.speed:
// expected a number, got "abc".
void JsonFieldReader::Fail(std::string_view name, std::string_view reason) const {
    std::string where =
        _location.object.empty() ? std::string() : fmt::format("object \"{}\", ", _location.object);
    throw DataError(fmt::format("{}: {}{}: {}", _location.file, where, PathOf(name), reason));
}

template <class T, class Convert>
void JsonFieldReader::Read(std::string_view name, T& value, Convert convert) {
    const json* data = Take(name);
    if (!data) return;
    try {
        // The conversion finishes before the assignment, so a refused value leaves the field as it
        // was.
        value = convert(*data);
    } catch (const FieldError& error) {
        Fail(name, error.what());
    }
}

void JsonFieldReader::Field(std::string_view name, bool& value) { Read(name, value, JsonValues::ToBool); }
void JsonFieldReader::Field(std::string_view name, int& value) { Read(name, value, JsonValues::ToInt); }
void JsonFieldReader::Field(std::string_view name, float& value) { Read(name, value, JsonValues::ToFloat); }
void JsonFieldReader::Field(std::string_view name, std::string& value) {
    Read(name, value, JsonValues::ToString);
}
void JsonFieldReader::Field(std::string_view name, Vector2& value) {
    Read(name, value, JsonValues::ToVector2);
}
void JsonFieldReader::Field(std::string_view name, Vector3& value) {
    Read(name, value, JsonValues::ToVector3);
}
void JsonFieldReader::Field(std::string_view name, Vector4& value) {
    Read(name, value, JsonValues::ToVector4);
}
void JsonFieldReader::Field(std::string_view name, Quaternion& value) {
    Read(name, value, JsonValues::ToRotation);
}
void JsonFieldReader::Field(std::string_view name, Color& value) { Read(name, value, JsonValues::ToColor); }

namespace {
// A minimum of 0 without an upper limit reads "0 or more"; limits of 1 and 5 read "from 1 to 5".
std::string Describe(FieldRange range) {
    if (range.max == FieldRange::kNoLimit) return fmt::format("{:g} or more", range.min);
    if (range.min == -FieldRange::kNoLimit) return fmt::format("at most {:g}", range.max);
    return fmt::format("from {:g} to {:g}", range.min, range.max);
}
}  // namespace

void JsonFieldReader::Range(std::string_view name, double value, FieldRange range) {
    if (!range.Contains(value)) Fail(name, fmt::format("{:g} is out of range; it takes {}", value, Describe(range)));
    // Reached only by values inside the range, since Fail does not return. Without a resolver
    // there are no scenes to ask about and the index is accepted.
    if (range.buildIndex && _resolver && !_resolver->HasBuildIndex(static_cast<int>(value)))
        Fail(name, fmt::format("no scene has build index {:g} in project.json", value));
}

namespace {
// What a field of the kind holds, and what one of the known assets is called, for the message.
struct AssetKindText {
    const char* expected;
    const char* one;
    const char* many;
};
// A kind without a case of its own is described as a sound.
AssetKindText KindText(AssetName asset) {
    switch (asset) {
        case AssetName::Music:
            return {"the name of a music loop of the sounds folder", "music loop", "music loops"};
        case AssetName::AnimationClip: return {"the path of an animation clip file", "clip file", "clip files"};
        case AssetName::Layer: return {"the name of a physics layer of project.json", "layer", "layers"};
        case AssetName::AnimatorController:
            return {"the path of an animator controller or override file", "controller file", "controller files"};
        default: return {"the name of a sound of the sounds folder", "sound", "sounds"};
    }
}
}  // namespace

void JsonFieldReader::NamesAsset(std::string_view name, const std::string& value, AssetName asset) {
    const std::vector<std::string>* names = _resolver ? _resolver->FindAssetNames(asset) : nullptr;
    // Null means the names are unknown and anything passes; an empty list means there are none, so
    // a name is refused. An empty path stands for no asset, while an empty name of another kind is
    // still looked up.
    if (!names || (IsAssetPath(asset) && value.empty())) return;
    // Paths are compared in their normal form, as the file is found by it.
    const std::string wanted =
        IsAssetPath(asset) ? std::filesystem::path(value).lexically_normal().generic_string() : value;
    // The listed paths must already be in normal form, since only the wanted one is normalised:
    // "clips/../clips/Run.json" is searched for as "clips/Run.json".
    if (std::find(names->begin(), names->end(), wanted) != names->end()) return;
    const AssetKindText kind = KindText(asset);
    std::string known;
    for (const std::string& each : *names) known += known.empty() ? each : ", " + each;
    Fail(name, fmt::format("expected {}, got \"{}\" ({})", kind.expected, value,
                           known.empty() ? fmt::format("there is no {}", kind.one)
                                         : fmt::format("{}: {}", kind.many, known)));
}

void JsonFieldReader::Enum(std::string_view name, int& value, std::span<const EnumName> names) {
    Read(name, value, [names](const json& data) { return JsonValues::ToEnum(data, names); });
}

void JsonFieldReader::Reference(std::string_view name, RefField& field) {
    const json* data = Take(name);
    if (!data) return;
    // Null clears the reference and is handled before the resolver is needed, so files read
    // without one may still hold null references.
    if (data->is_null()) {
        field.Set(nullptr);
        return;
    }
    if (!data->is_string())
        Fail(name,
             fmt::format("expected a reference (null, \"Path/To/Object\" or \"prefabs/X.json\", optionally "
                         "followed by \":ClassName\"), got {}",
                         JsonValues::Describe(*data)));
    if (!_resolver) Fail(name, "references cannot be resolved here");
    try {
        Object* target = _resolver->Resolve(data->get_ref<const std::string&>(), field);
        // Set returns false for a target of the wrong type. The DataError thrown here is no
        // FieldError, so the handler below does not wrap it a second time.
        if (!field.Set(target))
            Fail(name, fmt::format("\"{}\" is not a {}", data->get<std::string>(), RefTargetTypeName(field)));
    } catch (const FieldError& error) {
        Fail(name, error.what());
    }
}

void JsonFieldReader::List(std::string_view name, ListField& field) {
    const json* data = Take(name);
    if (!data) return;
    if (!data->is_array()) Fail(name, fmt::format("expected an array, got {}", JsonValues::Describe(*data)));
    // Sized before the elements are visited, so each index exists. An empty array empties the
    // list, whereas a missing key leaves it alone.
    field.Resize(data->size());
    std::string path = PathOf(name);
    for (std::size_t i = 0; i < data->size(); ++i) {
        // The element is passed as the unnamed value. A list inside a list extends the path again,
        // as in "_records[2][0]".
        JsonFieldReader element(nullptr, &(*data)[i], _location, fmt::format("{}[{}]", path, i), _resolver);
        field.VisitElement(element, i);
    }
}

// The child reader has its own list of visited names, so a record's keys are checked against its
// own fields and not those of the object around it.
void JsonFieldReader::Record(std::string_view name, RecordField& field) {
    const json* data = Take(name);
    if (!data) return;
    if (!data->is_object())
        Fail(name, fmt::format("expected an object, got {}", JsonValues::Describe(*data)));
    JsonFieldReader record(data, nullptr, _location, PathOf(name), _resolver);
    field.VisitFields(record);
    record.RejectUnknownFields();
}

void JsonFieldReader::RejectUnknownFields(std::string_view ignoredKey) const {
    if (!_object) return;
    // The json object keeps its keys sorted, so of several unknown keys the alphabetically first
    // is reported.
    for (const auto& [key, value] : _object->items()) {
        if (key == ignoredKey) continue;
        bool known = false;
        for (const std::string& visited : _visited) known = known || visited == key;
        if (known) continue;
        std::string fields;
        for (const std::string& visited : _visited) fields += fields.empty() ? visited : ", " + visited;
        Fail(key, fields.empty() ? std::string("unknown field (there are no fields here)")
                                 : fmt::format("unknown field (fields: {})", fields));
    }
}

// "type" is excused because it names the class and is not a field. If reading throws, the fields
// visited earlier keep their new values.
void ReadComponentFields(Component& component, const json& object, FieldLocation location,
                         ReferenceResolver* resolver) {
    JsonFieldReader reader(object, std::move(location), resolver);
    component.VisitFields(reader);
    reader.RejectUnknownFields("type");
}

}  // namespace Engine
