/*
 * Copies a scene object with its components and all its descendants into a new, separate tree. It
 * works in two passes: the first builds every object and component and notes which copy belongs to
 * which original, the second carries the field values over, one component pair at a time. The
 * structure has to be complete before the second pass, since a field may refer to an object or
 * component anywhere in the tree. Values travel by position, not by name, so a component and its
 * copy must visit the same fields in the same order.
 */
#include "engine/core/Clone.h"

#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fault.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

namespace {

using FieldValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Vector4, Quaternion, Color,
                                Object*, std::size_t>;

// Records every field of the original in visiting order...
class CaptureVisitor final : public FieldVisitor {
public:
    explicit CaptureVisitor(std::vector<FieldValue>& values) : _values(values) {}
    void Field(std::string_view, bool& v) override { _values.emplace_back(v); }
    void Field(std::string_view, int& v) override { _values.emplace_back(v); }
    void Field(std::string_view, float& v) override { _values.emplace_back(v); }
    void Field(std::string_view, std::string& v) override { _values.emplace_back(v); }
    void Field(std::string_view, Vector2& v) override { _values.emplace_back(v); }
    void Field(std::string_view, Vector3& v) override { _values.emplace_back(v); }
    void Field(std::string_view, Vector4& v) override { _values.emplace_back(v); }
    void Field(std::string_view, Quaternion& v) override { _values.emplace_back(v); }
    void Field(std::string_view, Color& v) override { _values.emplace_back(v); }
    // Kept as a plain int; the names are not needed to carry the value over.
    void Enum(std::string_view, int& v, std::span<const EnumName>) override { _values.emplace_back(v); }
    // Stores the original's target as it is; ApplyVisitor swaps it for the copy.
    void Reference(std::string_view, RefField& f) override { _values.emplace_back(f.Get()); }
    // The size goes in before the elements, so that the copy can be resized before they are
    // replayed. A list of three floats makes four entries: 3 and then the floats.
    void List(std::string_view, ListField& f) override {
        _values.emplace_back(f.Size());
        for (std::size_t i = 0; i < f.Size(); ++i) f.VisitElement(*this, i);
    }
    // Adds no entry of its own, only those of the fields inside.
    void Record(std::string_view, RecordField& f) override { f.VisitFields(*this); }

private:
    std::vector<FieldValue>& _values;
};

// ...and replays them onto the copy in the same order, remapping references.
class ApplyVisitor final : public FieldVisitor {
public:
    ApplyVisitor(const std::vector<FieldValue>& values, const std::unordered_map<const Object*, Object*>& remap)
        : _values(values), _remap(remap) {}
    void Field(std::string_view, bool& v) override { Take(v); }
    void Field(std::string_view, int& v) override { Take(v); }
    void Field(std::string_view, float& v) override { Take(v); }
    void Field(std::string_view, std::string& v) override { Take(v); }
    void Field(std::string_view, Vector2& v) override { Take(v); }
    void Field(std::string_view, Vector3& v) override { Take(v); }
    void Field(std::string_view, Vector4& v) override { Take(v); }
    void Field(std::string_view, Quaternion& v) override { Take(v); }
    void Field(std::string_view, Color& v) override { Take(v); }
    void Enum(std::string_view, int& v, std::span<const EnumName>) override { Take(v); }
    // A target inside the cloned tree is replaced by its copy. One outside it is not in the map
    // and stays shared with the original, and null is not in the map either, so it stays null.
    void Reference(std::string_view, RefField& f) override {
        Object* target = nullptr;
        Take(target);
        auto it = _remap.find(target);
        f.Set(it == _remap.end() ? target : it->second);
    }
    // Takes the size from the recorded values, not from the copy's own list, which may differ
    // after its creation.
    void List(std::string_view, ListField& f) override {
        std::size_t size = 0;
        Take(size);
        f.Resize(size);
        for (std::size_t i = 0; i < size; ++i) f.VisitElement(*this, i);
    }
    void Record(std::string_view, RecordField& f) override { f.VisitFields(*this); }

private:
    // Reads the next value as the type of the field being visited. std::get throws when the
    // recorded type differs, but the position itself is not tested: the copy must ask for no more
    // values than the original gave.
    template <class T>
    void Take(T& out) {
        out = std::get<T>(_values[_next++]);
    }
    const std::vector<FieldValue>& _values;
    const std::unordered_map<const Object*, Object*>& _remap;
    // Starts at 0 and only moves forward, so each component pair needs a new visitor.
    std::size_t _next = 0;
};

// Neither pointer owns anything: the components belong to the scene objects of the two trees.
struct Pair {
    Component* original;
    Component* copy;
};

// Builds the copy of one object and then of its children, adding to `remap` and `pairs` on the
// way. Component fields are left for later.
void CopyStructure(const SceneObject& from, SceneObject& to, std::unordered_map<const Object*, Object*>& remap,
                   std::vector<Pair>& pairs) {
    remap[&from] = &to;
    to.SetActive(from.IsActiveSelf());
    to.SetTag(from.GetTag());
    to.SetLayer(from.GetLayer());
    const Transform& t = from.GetTransform();
    // Local values keep each copied child in the same place relative to its copied parent.
    to.GetTransform().SetLocalPosition(t.GetLocalPosition());
    to.GetTransform().SetLocalRotation(t.GetLocalRotation());
    to.GetTransform().SetLocalScale(t.GetLocalScale());
    for (const auto& component : from.GetAllComponents()) {
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(component->GetClassName());
        if (!entry) {
            // Prototypes come from the registry, so their classes are registered.
            Fault::Check(
                false, "cannot clone unregistered component class " + std::string(component->GetClassName()));
            // If the check returns, this component is left out of the copy. It gets no entry in
            // `remap`, so references to it keep pointing at the original.
            continue;
        }
        std::unique_ptr<Component> copy = entry->create();
        // Taken before the move below, which leaves `copy` null.
        Component* raw = copy.get();
        copy->SetEnabled(component->IsEnabled());
        to.AttachComponent(std::move(copy));
        remap[component.get()] = raw;
        pairs.push_back({component.get(), raw});
    }
    for (const auto& child : from.GetChildren())
        CopyStructure(*child, *to.CreateChild(child->GetName()), remap, pairs);
}

}  // namespace

// The caller owns the new root, and the tree below it belongs to that root.
std::unique_ptr<SceneObject> CloneHierarchy(const SceneObject& original) {
    auto copy = std::make_unique<SceneObject>(original.GetName());
    std::unordered_map<const Object*, Object*> remap;
    std::vector<Pair> pairs;
    CopyStructure(original, *copy, remap, pairs);
    std::vector<FieldValue> values;
    for (const Pair& pair : pairs) {
        // The vector is reused for every pair, but replay starts at index 0, so values left from
        // the component before would be read first.
        values.clear();
        CaptureVisitor capture(values);
        pair.original->VisitFields(capture);
        ApplyVisitor apply(values, remap);
        pair.copy->VisitFields(apply);
    }
    return copy;
}

}  // namespace Engine
