#pragma once
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class FieldVisitor;

/// One name of an enumeration as designers write it.
struct EnumName {
    const char* name;
    int value;
};

/// Declares the names of an enumeration, in the enumeration's own namespace:
/// RH_ENUM_NAMES(TrainCategory, {"Small", 0}, {"Medium", 1})
#define RH_ENUM_NAMES(EnumType, ...)                                                  \
    inline std::span<const ::Engine::EnumName> RhEnumNames(const EnumType*) {          \
        static constexpr ::Engine::EnumName names[] = {__VA_ARGS__};                  \
        return names;                                                                 \
    }

/// The name of an enumerator, or the decimal text of its value when it has none.
template <class E>
std::string EnumToString(E value) {
    for (const EnumName& n : RhEnumNames(static_cast<const E*>(nullptr)))
        if (n.value == static_cast<int>(value)) return n.name;
    return std::to_string(static_cast<int>(value));
}

/// What a text field names: a sound or a music loop by its name, an animation clip or an animator
/// controller (or override) by its asset path, where "" means none, or a physics layer of the
/// project by its name.
enum class AssetName { None, Sound, Music, AnimationClip, AnimatorController, Layer };

/// Whether `asset` is named by its path in the assets folder (and "" names nothing).
constexpr bool IsAssetPath(AssetName asset) {
    return asset == AssetName::AnimationClip || asset == AssetName::AnimatorController;
}

/// The values a number field accepts, both ends included. Declared beside the field, once, in
/// its VisitFields: RH_FIELD(v, _loadingTime, 0) (0 or more), RH_FIELD(v, _mergeThreshold, 2, 10).
/// A whole-number field that names a scene by its build index takes
/// RH_FIELD(v, _nextSceneIndex, Engine::FieldRange::BuildIndex()): the loader refuses an index
/// that project.json does not register.
/// A text field (or a list of them) that names a sound of the assets' sounds/ folder takes
/// RH_FIELD(v, _sound, Engine::FieldRange::SoundName()) (a music loop: MusicName()): the loader
/// refuses a name that no loaded sound has. A text field that holds the asset path of an
/// animation clip takes ClipFile(), of an animator controller or override ControllerFile(): the
/// loader refuses a path that names no such loaded file, so a misspelt one never waits for the
/// moment it is first played. A text field (or list) that names a physics layer takes
/// LayerName(): the loader refuses a name that project.json does not list.
struct FieldRange {
    static constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    double min = -kNoLimit;
    double max = kNoLimit;
    bool buildIndex = false;
    AssetName assetName = AssetName::None;
    bool Contains(double value) const { return value >= min && value <= max; }
    /// Every number: for a signed quantity (a turn either way, an offset), never for a duration,
    /// a count, a size, a speed or a probability.
    static constexpr FieldRange Any() { return {}; }
    static constexpr FieldRange BuildIndex() { return {0, kNoLimit, true}; }
    static constexpr FieldRange SoundName() { return {-kNoLimit, kNoLimit, false, AssetName::Sound}; }
    static constexpr FieldRange MusicName() { return {-kNoLimit, kNoLimit, false, AssetName::Music}; }
    static constexpr FieldRange LayerName() { return {-kNoLimit, kNoLimit, false, AssetName::Layer}; }
    static constexpr FieldRange ClipFile() { return {-kNoLimit, kNoLimit, false, AssetName::AnimationClip}; }
    static constexpr FieldRange ControllerFile() {
        return {-kNoLimit, kNoLimit, false, AssetName::AnimatorController};
    }
};

/// A type-erased reference field: what the loader, the cloner and the report need to know.
struct RefField {
    virtual ~RefField() = default;
    virtual Object* Get() const = 0;
    /// Sets the reference; false when the object is not of the field's type.
    virtual bool Set(Object* object) = 0;
    /// Whether the field names a scene object (true) or a component (false).
    virtual bool WantsSceneObject() const = 0;
    /// Finds the component of the field's type on a scene object, or nullptr.
    virtual Object* FindOn(class SceneObject& object) const = 0;
};

/// A type-erased list field.
struct ListField {
    virtual ~ListField() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    virtual void VisitElement(FieldVisitor& visitor, std::size_t index) = 0;
};

/// A type-erased record field (a plain designer-edited struct with its own fields).
struct RecordField {
    virtual ~RecordField() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

/// Walks the designer fields of a component or record. The same declaration serves loading,
/// cloning, the report and an inspector.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Vector4& value) = 0;
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Enum(std::string_view name, int& value, std::span<const EnumName> names) = 0;
    virtual void Reference(std::string_view name, RefField& field) = 0;
    virtual void List(std::string_view name, ListField& field) = 0;
    virtual void Record(std::string_view name, RecordField& field) = 0;
    /// Follows the visit of a number field that declares a range, with the field's value: the
    /// loader refuses a value outside it. Visitors that only copy values ignore it.
    virtual void Range(std::string_view name, double value, FieldRange range) {
        (void)name, (void)value, (void)range;
    }
    /// Follows the visit of a text field that names an asset, with the field's value: the loader
    /// refuses a name that no such asset has. Visitors that only copy values ignore it.
    virtual void NamesAsset(std::string_view name, const std::string& value, AssetName asset) {
        (void)name, (void)value, (void)asset;
    }
};

template <class T>
concept VisitableRecord = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };

template <class T>
void Visit(FieldVisitor& visitor, std::string_view name, T& value);
template <class T>
    requires std::is_arithmetic_v<T>
void Visit(FieldVisitor& visitor, std::string_view name, T& value, FieldRange range);
inline void Visit(FieldVisitor& visitor, std::string_view name, std::string& value, FieldRange range);

namespace Detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct RefFieldOf;  // defined in FieldRefs.h, which knows scene objects and components

template <class E>
struct ListFieldOf final : ListField {
    explicit ListFieldOf(std::vector<E>& v) : values(v) {}
    std::size_t Size() const override { return values.size(); }
    void Resize(std::size_t size) override { values.resize(size); }
    void VisitElement(FieldVisitor& visitor, std::size_t index) override {
        Visit(visitor, std::string_view{}, values[index]);
    }
    std::vector<E>& values;
};

/// A list whose every element accepts only the values of one range.
template <class E>
struct RangedListFieldOf final : ListField {
    RangedListFieldOf(std::vector<E>& v, FieldRange r) : values(v), range(r) {}
    std::size_t Size() const override { return values.size(); }
    void Resize(std::size_t size) override { values.resize(size); }
    void VisitElement(FieldVisitor& visitor, std::size_t index) override {
        Visit(visitor, std::string_view{}, values[index], range);
    }
    std::vector<E>& values;
    FieldRange range;
};

template <class R>
struct RecordFieldOf final : RecordField {
    explicit RecordFieldOf(R& r) : record(r) {}
    void VisitFields(FieldVisitor& visitor) override { record.VisitFields(visitor); }
    R& record;
};
}  // namespace Detail

}  // namespace Engine

#include "engine/core/FieldRefs.h"

namespace Engine {

/// Visits one designer field of any supported type: numbers, text, vectors, colours, enums,
/// references (Ref<T>), lists (std::vector) and records (types with VisitFields).
template <class T>
void Visit(FieldVisitor& visitor, std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int raw = static_cast<int>(value);
        visitor.Enum(name, raw, RhEnumNames(static_cast<const T*>(nullptr)));
        value = static_cast<T>(raw);
    } else if constexpr (Detail::IsRef<T>::value) {
        Detail::RefFieldOf<T> field(value);
        visitor.Reference(name, field);
    } else if constexpr (Detail::IsVector<T>::value) {
        Detail::ListFieldOf<typename T::value_type> field(value);
        visitor.List(name, field);
    } else if constexpr (VisitableRecord<T>) {
        Detail::RecordFieldOf<T> field(value);
        visitor.Record(name, field);
    } else {
        visitor.Field(name, value);
    }
}

/// Visits a number field that accepts only the values in `range` (see FieldRange).
template <class T>
    requires std::is_arithmetic_v<T>
void Visit(FieldVisitor& visitor, std::string_view name, T& value, FieldRange range) {
    visitor.Field(name, value);
    visitor.Range(name, static_cast<double>(value), range);
}

/// Visits a text field that names an asset of `range.assetName` (see FieldRange).
inline void Visit(FieldVisitor& visitor, std::string_view name, std::string& value, FieldRange range) {
    visitor.Field(name, value);
    if (range.assetName != AssetName::None) visitor.NamesAsset(name, value, range.assetName);
}

/// Visits a vector field (a size) whose every number accepts only the values in `range`.
template <glm::length_t N>
void Visit(FieldVisitor& visitor, std::string_view name, glm::vec<N, float>& value, FieldRange range) {
    visitor.Field(name, value);
    for (glm::length_t i = 0; i < N; ++i) visitor.Range(name, static_cast<double>(value[i]), range);
}

/// Visits a list field whose every element accepts only the values in `range`.
template <class E>
void Visit(FieldVisitor& visitor, std::string_view name, std::vector<E>& values, FieldRange range) {
    Detail::RangedListFieldOf<E> field(values, range);
    visitor.List(name, field);
}

}  // namespace Engine

namespace Engine::Detail {
template <class T>
inline constexpr bool kIsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
/// Whether a field of type T may be declared without a range: anything but a number or a list of them.
template <class T>
inline constexpr bool kTakesNoRange = !kIsNumber<T>;
template <class E, class A>
inline constexpr bool kTakesNoRange<std::vector<E, A>> = !kIsNumber<E>;
}  // namespace Engine::Detail

/// Visits a member under its own name: RH_FIELD(visitor, _gapBetweenParts). A number field (or a
/// list of numbers) declares the range it accepts, lowest and (optionally) highest:
/// RH_FIELD(visitor, _loadingTime, 0); one that takes every number says so with
/// Engine::FieldRange::Any(). Leaving the range out of a number field does not compile, so no
/// duration, count, size, speed or probability takes a negative value by oversight.
#define RH_FIELD(visitor, member, ...)                                                                     \
    static_assert(__VA_OPT__(true ||)::Engine::Detail::kTakesNoRange<std::remove_cvref_t<decltype(member)>>, \
                  "the number field " #member " declares the values it accepts: RH_FIELD(v, " #member         \
                  ", lowest[, highest]), or Engine::FieldRange::Any()");                                    \
    ::Engine::Visit(visitor, #member, member __VA_OPT__(, ::Engine::FieldRange{__VA_ARGS__}))
