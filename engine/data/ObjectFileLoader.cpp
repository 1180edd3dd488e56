/*
 * Turns the JSON of one scene or prefab file into a tree of SceneObjects, reading component fields
 * only after the tree stands. Build works depth first: it makes or clones an object, attaches it,
 * reads its properties, then recurses into its children, while AddComponents notes each new
 * component in _pending. ReadFields later drains that list and passes this loader on as the
 * resolver, so Resolve and FindPath look references up from _top. The build calls must therefore
 * come before ReadFields, with the built objects still alive. Errors leave through Fail, which
 * adds the file and object path.
 */
#include "engine/data/ObjectFileLoader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/Clone.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonValues.h"
#include "engine/data/RefTypeName.h"
#include "engine/data/TemplateHierarchy.h"

namespace Engine {
namespace {

using nlohmann::json;

// A class the registry lacks is a misspelling in the data, or data newer than the binary (a
// checkout pulled but not rebuilt): say both, so the second is not taken for bad data.
std::string UnknownClass(std::string_view name) {
    return fmt::format("unknown class \"{}\" (misspelt, or these assets are newer than this build of railhold: "
                       "rebuild it)",
                       name);
}

// The keys a plain object may have; Build refuses others, so a misspelt key stops the load instead
// of being dropped unnoticed.
constexpr std::string_view kObjectKeys[] = {"name",     "active", "tag",        "layer",   "position",
                                            "rotation", "scale",  "components", "children"};
// An instance may override the prefab root's own properties but has no "components" or "children"
// here, which is why Build can return early for one.
constexpr std::string_view kInstanceKeys[] = {"prefab", "name",     "active",   "tag",
                                              "layer",  "position", "rotation", "scale"};

std::string KeyList(std::span<const std::string_view> keys) {
    std::string list;
    for (std::string_view key : keys) list += fmt::format("{}{}", list.empty() ? "" : ", ", key);
    return list;
}

// The ending alone decides, and case counts: "prefabs/X.json" is a file, "Train/Cabin" is a path
// inside the current file.
bool IsTemplatePath(std::string_view text) { return text.ends_with(".json"); }

}  // namespace

// Asks the project settings, so an index counts as known once project.json registers it.
bool ObjectFileLoader::HasBuildIndex(int buildIndex) const {
    return _library.GetSettings().FindScene(buildIndex) != nullptr;
}

const std::vector<std::string>* ObjectFileLoader::FindAssetNames(AssetName asset) const {
    return _library.FindAssetNames(asset);
}

// The library is kept by reference and must outlive the loader.
ObjectFileLoader::ObjectFileLoader(AssetLibrary& library, std::string fileName, Kind kind)
    : _library(library), _fileName(std::move(fileName)), _kind(kind) {}

// Never returns, so callers can go on as if their check had passed. A message reads like:
// scenes/Game.json: object "Train/Cabin": children: expected an array.
void ObjectFileLoader::Fail(const std::string& objectPath, std::string_view reason) const {
    throw DataError(fmt::format("{}: object \"{}\": {}", _fileName, objectPath, reason));
}

// With no parent to own it, the root comes back through freeRoot. _top and _pending keep raw
// pointers into the tree, so the caller must hold on to the result until ReadFields is done.
std::unique_ptr<SceneObject> ObjectFileLoader::BuildPrefabRoot(const json& data) {
    std::unique_ptr<SceneObject> root;
    Build(data, nullptr, &root, {}, 0);
    return root;
}

// The holder becomes the start of reference paths, so all roots of a scene need the same one. The
// child count serves as the index: with two roots already there, a nameless third is reported as
// "#2".
void ObjectFileLoader::BuildSceneRoot(const json& data, SceneObject& holder) {
    _top = &holder;
    Build(data, &holder, nullptr, {}, holder.GetChildren().size());
}

// Exactly one of parent and freeRoot is used: a parent takes ownership of the new object,
// otherwise *freeRoot does. The returned pointer does not own.
SceneObject* ObjectFileLoader::Build(const json& data, SceneObject* parent,
                                     std::unique_ptr<SceneObject>* freeRoot, const std::string& parentPath,
                                     std::size_t index) {
    // Until the name is known the object is called by its position.
    std::string name = data.is_object() && data.contains("name") && data["name"].is_string()
                           ? data["name"].get<std::string>()
                           : fmt::format("#{}", index);
    std::string path = parentPath.empty() ? name : fmt::format("{}/{}", parentPath, name);
    if (!data.is_object()) Fail(path, fmt::format("expected an object, got {}", JsonValues::Describe(data)));

    // The mere presence of "prefab" makes this an instance, whatever its value; Instantiate checks
    // the value later.
    const bool isInstance = data.contains("prefab");
    std::span<const std::string_view> keys = isInstance ? std::span<const std::string_view>(kInstanceKeys)
                                                        : std::span<const std::string_view>(kObjectKeys);
    for (const auto& [key, value] : data.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            Fail(path, fmt::format("unknown key \"{}\" (an {} takes: {})", key,
                                   isInstance ? "instance of a prefab" : "object", KeyList(keys)));
    }

    std::unique_ptr<SceneObject> owned =
        isInstance ? Instantiate(data, path) : std::make_unique<SceneObject>();
    // Taken before the ownership moves away below; the tree keeps the object at the same address.
    SceneObject* object = owned.get();
    // Instances multiply: a few lines that instance prefabs of prefabs could ask for millions of
    // objects, so the file's whole count is bounded, not only its own lists.
    std::size_t made = 0;
    // A plain object has no children yet at this point, and those built later count themselves. A
    // clone arrives whole, so its objects are counted here, once.
    owned->ForEachInHierarchy([&made](SceneObject&) { ++made; });
    _objectCount += made;
    if (_objectCount > kMaxObjects)
        Fail(path, fmt::format("the file makes more than {} objects, its prefab instances included, the most a "
                               "scene or prefab may make",
                               kMaxObjects));
    if (parent)
        AttachTemplateChild(*parent, std::move(owned));
    else
        *freeRoot = std::move(owned);
    // Only the outermost object of a prefab has no parent, so nested calls leave _top alone.
    if (_kind == Kind::Prefab && !parent) _top = object;

    // For an instance this runs on the finished clone, so keys that are present override the
    // prefab's values and absent ones keep them.
    ReadObjectProperties(data, *object, path);
    if (isInstance) return object;
    // Components come before children, so _pending lists a parent's components ahead of those of
    // its descendants.
    if (data.contains("components")) AddComponents(data["components"], *object, path);
    if (data.contains("children")) {
        const json& children = data["children"];
        if (!children.is_array())
            Fail(path, fmt::format("children: expected an array of objects, got {}",
                                   JsonValues::Describe(children)));
        for (std::size_t i = 0; i < children.size(); ++i) Build(children[i], object, nullptr, path, i);
    }
    return object;
}

// Works on a clone, so the instance's overrides do not reach the prefab held by the library. The
// clone's components are not added to _pending: this file has no field data for them.
std::unique_ptr<SceneObject> ObjectFileLoader::Instantiate(const json& data, const std::string& path) {
    const json& prefab = data["prefab"];
    if (!prefab.is_string() || !IsTemplatePath(prefab.get<std::string>()))
        Fail(path, fmt::format("prefab: expected the path of a prefab file (\"prefabs/X.json\"), got {}",
                               JsonValues::Describe(prefab)));
    try {
        return CloneHierarchy(_library.LoadPrefab(_library.NormalPath(prefab.get<std::string>()), true));
    } catch (const FieldError& error) {
        Fail(path, error.what());
    }
}

// Reads just the keys that are present. Each test assigns key before its value is converted, so
// the handler knows which one failed: a bad "layer" is reported as "layer: unknown layer ...". A
// new property must follow the same pattern, or its error would name the previous key.
void ObjectFileLoader::ReadObjectProperties(const json& data, SceneObject& object, const std::string& path) {
    const char* key = nullptr;
    try {
        if (data.contains(key = "name")) object.SetName(JsonValues::ToString(data[key]));
        if (data.contains(key = "active")) object.SetActive(JsonValues::ToBool(data[key]));
        if (data.contains(key = "tag")) {
            std::string tag = JsonValues::ToString(data[key]);
            if (!_library.GetSettings().HasTag(tag))
                throw FieldError(fmt::format("unknown tag \"{}\" (project.json has: {})", tag,
                                             fmt::join(_library.GetSettings().tags, ", ")));
            object.SetTag(std::move(tag));
        }
        // Layers are written by name but stored by index, the position in the project's list.
        if (data.contains(key = "layer")) {
            std::string layer = JsonValues::ToString(data[key]);
            int index = _library.GetSettings().LayerIndex(layer);
            if (index < 0)
                throw FieldError(fmt::format("unknown layer \"{}\" (project.json has: {})", layer,
                                             fmt::join(_library.GetSettings().layers, ", ")));
            object.SetLayer(index);
        }
        Transform& transform = object.GetTransform();
        if (data.contains(key = "position")) transform.SetLocalPosition(JsonValues::ToVector3(data[key]));
        if (data.contains(key = "rotation")) transform.SetLocalRotation(JsonValues::ToRotation(data[key]));
        if (data.contains(key = "scale")) transform.SetLocalScale(JsonValues::ToVector3(data[key]));
    } catch (const FieldError& error) {
        Fail(path, fmt::format("{}: {}", key, error.what()));
    }
}

// Creates the components without reading their fields, since a field may refer to an object that
// is not built yet.
void ObjectFileLoader::AddComponents(const json& list, SceneObject& object, const std::string& path) {
    if (!list.is_array())
        Fail(path,
             fmt::format("components: expected an array of components, got {}", JsonValues::Describe(list)));
    // Every frame and every query walks an object's components; a few dozen is already many.
    constexpr std::size_t kMaxComponents = 64;
    if (list.size() > kMaxComponents)
        Fail(path, fmt::format("components: {} components, and an object holds at most {}", list.size(),
                               kMaxComponents));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& data = list[i];
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string())
            Fail(path,
                 fmt::format("components[{}]: expected an object with a \"type\" naming its class, got {}", i,
                             JsonValues::Describe(data)));
        // A reference into the JSON, not a copy; it stays valid as long as the data does.
        const std::string& type = data["type"].get_ref<const std::string&>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
        if (!entry) Fail(path, fmt::format("components[{}]: {}", i, UnknownClass(type)));
        std::unique_ptr<Component> component = entry->create();
        // The raw pointer must be taken before the next statement moves the component into the
        // object. The data pointer aims into the caller's JSON, hence the rule that the JSON
        // outlives ReadFields.
        _pending.push_back({component.get(), &data, path});
        object.AttachComponent(std::move(component));
    }
}

// Needs the whole tree in place, as reading a field can call back into Resolve. The list is
// emptied at the end so that a second call would not read the same fields again.
void ObjectFileLoader::ReadFields() {
    for (const PendingFields& pending : _pending) {
        FieldLocation location{_fileName, pending.objectPath, std::string(pending.component->GetClassName())};
        ReadComponentFields(*pending.component, *pending.data, std::move(location), this);
    }
    _pending.clear();
}

// Walks down from _top by child name. The root of a prefab is not named in a path: its child Cabin
// is "Cabin", and the empty path is the root itself.
SceneObject& ObjectFileLoader::FindPath(std::string_view path) const {
    if (path.empty()) {
        if (_kind == Kind::Prefab) return *_top;
        throw FieldError("expected the path of an object from the scene's roots, got \"\"");
    }
    SceneObject* current = _top;
    std::string walked;
    // For "Train/Cabin" the first turn takes "Train" and sets start to 6; the second finds no
    // slash, takes "Cabin" and sets start to 12, past the size of 11. The test is <= so that
    // "Train/" gets one more turn and fails on its empty last name.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = std::min(path.find('/', start), path.size());
        std::string_view head = path.substr(start, slash - start);
        if (head.empty()) throw FieldError(fmt::format("\"{}\" has an empty name in it", path));
        SceneObject* next = nullptr;
        // Looks at all children even after a match, because a second one of the same name makes
        // the path ambiguous and must be an error, not a silent first pick.
        for (const auto& child : current->GetChildren()) {
            if (child->GetName() != head) continue;
            if (next)
                throw FieldError(
                    fmt::format("\"{}\" is ambiguous: two objects there are named \"{}\"", path, head));
            next = child.get();
        }
        if (!next) {
            if (!walked.empty())
                throw FieldError(fmt::format("\"{}\" has no child named \"{}\"", walked, head));
            throw FieldError(
                fmt::format("no object named \"{}\" {}", head,
                            _kind == Kind::Scene ? "among the scene's roots" : "under the prefab's root"));
        }
        walked = std::string(path.substr(0, slash));
        current = next;
        start = slash + 1;
    }
    return *current;
}

// Accepts "path", "path:Class" or a prefab file in place of the path. "Train/Cabin:Door" splits at
// the last colon into the object "Train/Cabin" and the class "Door"; ":Door" in a prefab means the
// Door on its root. Without a colon, substr takes the whole text.
Object* ObjectFileLoader::Resolve(std::string_view text, RefField& field) {
    std::size_t colon = text.rfind(':');
    std::string_view objectPath = text.substr(0, colon);
    std::string_view className =
        colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    if (colon != std::string_view::npos && className.empty())
        throw FieldError(fmt::format("\"{}\": expected a class name after ':'", text));

    SceneObject& target = IsTemplatePath(objectPath)
                              ? _library.LoadPrefab(_library.NormalPath(objectPath), false)
                              : FindPath(objectPath);
    std::string targetName = IsTemplatePath(objectPath) ? std::string(objectPath)
                             : objectPath.empty()       ? std::string("the prefab's root")
                                                        : std::string(objectPath);
    if (!className.empty()) {
        // Checked first so that a misspelt class is told apart from a real class the object merely
        // lacks.
        if (!ComponentRegistry::Find(className))
            throw FieldError(UnknownClass(className));
        // Compares exact class names, so naming a base class does not find a derived component.
        // The first match wins.
        for (const auto& component : target.GetAllComponents())
            if (component->GetClassName() == className) return component.get();
        throw FieldError(fmt::format("\"{}\" has no {} component", targetName, className));
    }
    // With no class given, the field's own type decides: the object itself, or whatever component
    // the field finds on it.
    if (field.WantsSceneObject()) return &target;
    if (Object* component = field.FindOn(target)) return component;
    throw FieldError(fmt::format("\"{}\" has no {} component", targetName, RefTargetTypeName(field)));
}

}  // namespace Engine
