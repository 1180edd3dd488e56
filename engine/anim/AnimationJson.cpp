/*
 * Turns the JSON text of one animation asset into a clip, a controller or an override.
 * ParseAnimationAsset parses the text, then a short-lived AssetReader walks the tree, passing each
 * value down together with its place in the file, such as "states[2].name", so that a mistake can
 * be reported exactly. The first mistake throws an AnimationDataError, so a half-read asset is
 * never returned. Clips and controllers named by asset path are fetched through the
 * AnimationLibrary. Within a controller, triggers, clips, states and transitions are read in that
 * order, because later parts look up earlier ones by name and store their indices.
 */
#include "engine/anim/AnimationJson.h"

#include "engine/data/JsonParse.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationDataError.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Stands for "from any state" in a transition's "from". No state may take this name, so the lookup
// there is never ambiguous. AnimatorTransition::kAnyState is the index stored for it.
constexpr std::string_view kAnyState = "*";

/// Reads one file, turning every mistake into an error that names the file and the place.
class AssetReader {
public:
    // Both arguments are kept by reference and must outlive the reader.
    AssetReader(const std::string& file, AnimationLibrary& library) : _file(file), _library(library) {}

    AnimationAsset ReadFile(const Json& root) {
        // The type is looked up by key, so a root that is an array or a number is refused here
        // with a message about the object, not about a missing "type".
        if (!root.is_object()) Fail("", "an object", root);
        const std::string type = String(root, "type", "");
        AnimationAsset asset;
        if (type == "clip") {
            asset.kind = AnimationAsset::Kind::Clip;
            // A clip file without a "name" is named after the file: "anims/walk.json" gives
            // "walk". "type" is allowed as an extra key only here, so a clip written in place may
            // not carry it.
            asset.clip = Clip(root, "", std::filesystem::path(_file).stem().string(), {"type"});
        } else if (type == "controller") {
            asset.kind = AnimationAsset::Kind::Controller;
            asset.controller = Controller(root);
        } else if (type == "override") {
            asset.kind = AnimationAsset::Kind::Override;
            asset.override = Override(root);
            // An override fills both fields, so code that only needs the controller finds it in
            // the same place for either kind.
            asset.controller = asset.override->GetController();
        } else {
            // Indexing a const object needs the key to exist; String has already made sure that
            // "type" does.
            Fail("type", "\"clip\", \"controller\" or \"override\"", root["type"]);
        }
        return asset;
    }

private:
    // Being noreturn lets functions that return a value end in a call to Fail.
    [[noreturn]] void Fail(const std::string& where, std::string_view expected, const Json& got) const {
        const std::string text = JsonExcerpt(got, 80);
        throw AnimationDataError(
            fmt::format("{}: {}expected {}, got {}", _file, Place(where), expected, text));
    }
    // For mistakes with no single offending value to quote, such as a missing key or a duplicate
    // name.
    [[noreturn]] void Fail(const std::string& where, std::string_view message) const {
        throw AnimationDataError(fmt::format("{}: {}{}", _file, Place(where), message));
    }
    // An empty place means the root of the file, and then no stray ": " is printed.
    static std::string Place(const std::string& where) { return where.empty() ? "" : where + ": "; }
    // Join("", "clips") gives "clips", and Join("states[2]", "name") gives "states[2].name".
    static std::string Join(const std::string& where, std::string_view key) {
        return where.empty() ? std::string(key) : fmt::format("{}.{}", where, key);
    }
    static std::string Index(const std::string& where, size_t i) { return fmt::format("{}[{}]", where, i); }

    // Refusing unknown keys catches a misspelt optional one: "defaultstate" would otherwise be
    // ignored and the first state used without a word.
    void OnlyKeys(const Json& object, const std::string& where,
                  std::initializer_list<std::string_view> keys) {
        for (const auto& item : object.items()) {
            bool known = false;
            for (std::string_view key : keys) known = known || item.key() == key;
            if (!known) {
                std::string list;
                for (std::string_view key : keys)
                    list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", key);
                Fail(Join(where, item.key()), fmt::format("unknown key (known keys: {})", list));
            }
        }
    }
    // The result refers into the parsed document, so it is valid only while that document lives.
    const Json& Required(const Json& object, const std::string& where, std::string_view key) {
        auto it = object.find(key);
        if (it == object.end()) Fail(Join(where, key), "missing (it is required)");
        return *it;
    }
    std::string String(const Json& object, std::string_view key, const std::string& where) {
        const Json& value = Required(object, where, key);
        if (!value.is_string()) Fail(Join(where, key), "a string", value);
        return value.get<std::string>();
    }
    float Number(const Json& value, const std::string& where) {
        if (!value.is_number()) Fail(where, "a number", value);
        // The check comes after the conversion because a number like 1e39 is finite as a double
        // but too large for a float.
        float number = value.get<float>();
        if (!std::isfinite(number)) Fail(where, "a finite number", value);
        return number;
    }
    const Json& Array(const Json& object, std::string_view key, const std::string& where) {
        // Static, since a reference to it is returned: a missing list reads as an empty one, and
        // callers need no special case.
        static const Json empty = Json::array();
        auto it = object.find(key);
        if (it == object.end()) return empty;
        if (!it->is_array()) Fail(Join(where, key), "an array", *it);
        return *it;
    }
    Vector3 Vector(const Json& value, const std::string& where) {
        if (!value.is_array() || value.size() != 3) Fail(where, "an array of three numbers [x, y, z]", value);
        return {Number(value[0], where + "[0]"), Number(value[1], where + "[1]"),
                Number(value[2], where + "[2]")};
    }

    // Clips --------------------------------------------------------------------------------
    std::shared_ptr<const AnimationClip> Clip(const Json& object, const std::string& where,
                                              const std::string& fallbackName,
                                              std::initializer_list<std::string_view> extraKeys = {}) {
        if (!object.is_object()) Fail(where, "a clip object or the asset path of a clip file", object);
        // The allowed keys are gathered in a vector because the extra ones vary by caller;
        // OnlyKeys takes a fixed list.
        std::vector<std::string_view> keys{"name", "length", "loop", "curves"};
        keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
        for (const auto& item : object.items())
            if (std::find(keys.begin(), keys.end(), item.key()) == keys.end())
                Fail(Join(where, item.key()),
                     "unknown key (a clip has \"name\", \"length\", \"loop\", \"curves\")");

        std::string name = fallbackName;
        // Where the fallback is empty, as for clips listed in a controller, the name is required.
        // Elsewhere a written name wins over the fallback.
        if (object.contains("name") || fallbackName.empty()) name = String(object, "name", where);
        // The name can be empty only if the file says so, because an empty fallback is never used;
        // object["name"] therefore exists.
        if (name.empty()) Fail(Join(where, "name"), "a non-empty name", object["name"]);
        float length = Number(Required(object, where, "length"), Join(where, "length"));
        if (length <= 0) Fail(Join(where, "length"), "a length in seconds above 0", object["length"]);
        bool loop = false;
        if (auto it = object.find("loop"); it != object.end()) {
            if (!it->is_boolean()) Fail(Join(where, "loop"), "true or false", *it);
            loop = it->get<bool>();
        }

        std::vector<ClipCurve> curves;
        const Json& list = Array(object, "curves", where);
        for (size_t i = 0; i < list.size(); ++i) {
            ClipCurve curve = Curve(list[i], Index(Join(where, "curves"), i), length);
            // A curve is identified by path and property together, so position and rotation curves
            // may share a path. FindCurve returns the first match and would never reach a second
            // one.
            for (const ClipCurve& other : curves)
                if (other.path == curve.path && other.property == curve.property)
                    Fail(Index(Join(where, "curves"), i),
                         fmt::format("a second curve for the same property of path \"{}\"", curve.path));
            curves.push_back(std::move(curve));
        }
        return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(curves));
    }

    ClipCurve Curve(const Json& object, const std::string& where, float length) {
        if (!object.is_object()) Fail(where, "a curve object", object);
        OnlyKeys(object, where, {"path", "property", "keys"});
        ClipCurve curve;
        curve.path = String(object, "path", where);
        const std::string property = String(object, "property", where);
        if (property == "position")
            curve.property = CurveProperty::Position;
        else if (property == "rotation")
            curve.property = CurveProperty::Rotation;
        else if (property == "scale")
            curve.property = CurveProperty::Scale;
        else
            Fail(Join(where, "property"), "\"position\", \"rotation\" or \"scale\"", object["property"]);

        const Json& keys = Required(object, where, "keys");
        // Sampling a curve reads its first and last key unconditionally, so a curve must have at
        // least one.
        if (!keys.is_array() || keys.empty()) Fail(Join(where, "keys"), "a non-empty array of keys", keys);
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string at = Index(Join(where, "keys"), i);
            const Json& key = keys[i];
            if (!key.is_object()) Fail(at, "a key {\"time\": seconds, \"value\": [x, y, z]}", key);
            OnlyKeys(key, at, {"time", "value"});
            Keyframe frame;
            frame.time = Number(Required(key, at, "time"), Join(at, "time"));
            frame.value = Vector(Required(key, at, "value"), Join(at, "value"));
            // Both ends are allowed: with a length of 2, a key at 0 or 2 is accepted and one at
            // 2.1 is refused.
            if (frame.time < 0 || frame.time > length)
                Fail(Join(at, "time"), fmt::format("a time within the clip's length (0 to {})", length),
                     key["time"]);
            // Sampling searches the keys by time and relies on strictly rising times. The
            // comparison is made on floats, so two times that differ in the file but round to the
            // same float are refused too.
            if (!curve.keys.empty() && frame.time <= curve.keys.back().time)
                Fail(Join(at, "time"), "a time later than the key before it", key["time"]);
            curve.keys.push_back(frame);
        }
        return curve;
    }

    /// A clip written in place, or the asset path of a clip file.
    std::shared_ptr<const AnimationClip> ClipReference(const Json& value, const std::string& where,
                                                       const std::string& fallbackName) {
        // Anything but a string goes to Clip, which refuses whatever is not an object. The
        // fallback name serves only clips written in place.
        if (!value.is_string()) return Clip(value, where, fallbackName);
        try {
            return _library.LoadClip(value.get<std::string>());
        } catch (const AnimationDataError& error) {
            // Puts the place of the reference in front of the inner message, so the reader sees
            // both the file that refers and what went wrong behind it. Exceptions of other types
            // pass through unchanged.
            Fail(where, error.what());
        }
    }

    // Controllers -----------------------------------------------------------------------------
    std::shared_ptr<const AnimatorController> Controller(const Json& root) {
        OnlyKeys(root, "", {"type", "triggers", "clips", "states", "defaultState", "transitions"});

        std::vector<std::string> triggers;
        const Json& triggerList = Array(root, "triggers", "");
        for (size_t i = 0; i < triggerList.size(); ++i) {
            const std::string at = Index("triggers", i);
            if (!triggerList[i].is_string() || triggerList[i].get<std::string>().empty())
                Fail(at, "a trigger name", triggerList[i]);
            std::string name = triggerList[i].get<std::string>();
            for (const std::string& other : triggers) {
                if (other == name) Fail(at, fmt::format("trigger \"{}\" declared twice", name));
                // Different names can share an id, and triggers with equal ids could not be told
                // apart by it. Equal names are tested first because they would also have equal ids
                // and deserve the plainer message.
                if (AnimatorParameterId(other) == AnimatorParameterId(name))
                    Fail(at,
                         fmt::format("trigger \"{}\" has the same id as \"{}\"; rename one", name, other));
            }
            triggers.push_back(std::move(name));
        }

        std::vector<std::shared_ptr<const AnimationClip>> clips;
        const Json& clipList = Array(root, "clips", "");
        for (size_t i = 0; i < clipList.size(); ++i) {
            auto clip = ClipReference(clipList[i], Index("clips", i), "");
            // States and overrides refer to clips by name, so names must be unique even when the
            // clips come from different files.
            for (const auto& other : clips)
                if (other->GetName() == clip->GetName())
                    Fail(Index("clips", i), fmt::format("a second clip named \"{}\"", clip->GetName()));
            clips.push_back(std::move(clip));
        }

        std::vector<AnimatorState> states;
        const Json& stateList = Array(root, "states", "");
        // value() yields null when "states" is absent, so the message has something to quote in
        // both cases.
        if (stateList.empty()) Fail("states", "at least one state", root.value("states", Json()));
        for (size_t i = 0; i < stateList.size(); ++i) {
            const std::string at = Index("states", i);
            const Json& object = stateList[i];
            if (!object.is_object()) Fail(at, "a state {\"name\": ..., \"clip\": ...}", object);
            OnlyKeys(object, at, {"name", "clip"});
            AnimatorState state;
            state.name = String(object, "name", at);
            if (state.name.empty() || state.name == kAnyState)
                Fail(Join(at, "name"), "a state name other than \"\" and \"*\"", object["name"]);
            for (const AnimatorState& other : states)
                if (other.name == state.name)
                    Fail(Join(at, "name"), fmt::format("a second state named \"{}\"", state.name));
            // A state may have no clip; its index then stays negative. The check after the search
            // relies on that same negative start to notice a name that matched nothing.
            if (object.contains("clip")) {
                const std::string clipName = String(object, "clip", at);
                for (size_t c = 0; c < clips.size(); ++c)
                    if (clips[c]->GetName() == clipName) state.clip = static_cast<int>(c);
                if (state.clip < 0)
                    Fail(Join(at, "clip"), "the name of a clip listed in \"clips\"", object["clip"]);
            }
            states.push_back(std::move(state));
        }
        // Gives a state's position in the list, which is how transitions refer to it. It must be
        // called only once all states are read, so a transition may name any of them whatever
        // their order.
        auto stateIndex = [&](const Json& object, std::string_view key, const std::string& at) {
            const std::string name = String(object, key, at);
            for (size_t s = 0; s < states.size(); ++s)
                if (states[s].name == name) return static_cast<int>(s);
            Fail(Join(at, key), "the name of a state listed in \"states\"", object[std::string(key)]);
        };

        // Without "defaultState" the first state is the default; the list is known not to be empty
        // by now.
        int defaultState = 0;
        if (root.contains("defaultState")) defaultState = stateIndex(root, "defaultState", "");

        std::vector<AnimatorTransition> transitions;
        const Json& transitionList = Array(root, "transitions", "");
        for (size_t i = 0; i < transitionList.size(); ++i) {
            const std::string at = Index("transitions", i);
            const Json& object = transitionList[i];
            if (!object.is_object())
                Fail(at, "a transition {\"from\", \"to\", \"trigger\" or \"onComplete\"}", object);
            OnlyKeys(object, at, {"from", "to", "trigger", "onComplete"});
            const bool anyState = String(object, "from", at) == kAnyState;
            const int from = anyState ? AnimatorTransition::kAnyState : stateIndex(object, "from", at);
            const int to = stateIndex(object, "to", at);
            const bool onComplete = object.contains("onComplete");
            // The two flags are equal when both keys are present or when neither is, and both
            // cases are refused.
            if (onComplete == object.contains("trigger"))
                Fail(at, "exactly one of \"trigger\" and \"onComplete\"");
            if (onComplete) {
                // Only true is accepted: a false would look like a switch, yet leaving the key out
                // is the way to have no such transition.
                if (object["onComplete"] != true) Fail(Join(at, "onComplete"), "true", object["onComplete"]);
                if (anyState)
                    Fail(Join(at, "from"), "a state (\"onComplete\" leaves one state, not \"*\")",
                         object["from"]);
                // The "*" case has been refused just above, so `from` is a real index here.
                AnimatorState& state = states[from];
                if (state.exitState >= 0)
                    Fail(at, fmt::format("a second \"onComplete\" transition from \"{}\"", state.name));
                // The test for a missing clip must come first, as it keeps a negative index away
                // from `clips`.
                if (state.clip < 0 || clips[state.clip]->IsLooping())
                    Fail(Join(at, "from"),
                         fmt::format("state \"{}\" never completes: it needs a clip that does not loop",
                                     state.name));
                // A completion transition is kept on the state itself and not in the list, which
                // is why each state can have only one.
                state.exitState = to;
                continue;
            }
            const std::string trigger = String(object, "trigger", at);
            auto found = std::find(triggers.begin(), triggers.end(), trigger);
            if (found == triggers.end())
                Fail(Join(at, "trigger"), "the name of a trigger listed in \"triggers\"", object["trigger"]);
            // The trigger is stored as its position in "triggers": with ["Hit", "Die"], "Die"
            // becomes 1.
            transitions.push_back({from, to, static_cast<int>(found - triggers.begin())});
        }
        return std::make_shared<AnimatorController>(_file, std::move(triggers), std::move(clips),
                                                    std::move(states), std::move(transitions), defaultState);
    }

    // Overrides -------------------------------------------------------------------------------
    std::shared_ptr<const AnimatorOverride> Override(const Json& root) {
        OnlyKeys(root, "", {"type", "controller", "clips"});
        const std::string base = String(root, "controller", "");
        std::shared_ptr<const AnimatorController> controller;
        try {
            controller = _library.LoadController(base);
        } catch (const AnimationDataError& error) {
            Fail("controller", error.what());
        }
        auto result = std::make_shared<AnimatorOverride>(controller);
        auto it = root.find("clips");
        // An override without "clips" is valid and replaces nothing.
        if (it == root.end()) return result;
        if (!it->is_object()) Fail("clips", "an object mapping clip names to replacement clips", *it);
        for (const auto& item : it->items()) {
            const std::string at = Join("clips", item.key());
            // Without this check a misspelt clip name would leave the base clip playing with no
            // hint why.
            if (controller->FindClip(item.key()) < 0)
                Fail(at, fmt::format("the name of a clip of \"{}\"", base));
            // A replacement written in place takes the name of the clip it replaces unless it has
            // its own, so {"Walk": {"length": 1}} gives a clip named "Walk".
            result->SetClip(item.key(), ClipReference(item.value(), at, item.key()));
        }
        return result;
    }

    const std::string& _file;
    AnimationLibrary& _library;
};

}  // namespace

AnimationAsset ParseAnimationAsset(std::string_view text, const std::string& assetPath,
                                   AnimationLibrary& library) {
    std::string error;
    // Syntax errors come back as text and are rethrown as the same exception type as content
    // errors, so callers handle a single kind.
    const std::optional<Json> root = TryParseJson(text, error, kMaxDesignerListEntries);
    if (!root) throw AnimationDataError(fmt::format("{}: {}", assetPath, error));
    // The reader's helpers hand out references into `root`, which stays alive until the asset is
    // built.
    return AssetReader(assetPath, library).ReadFile(*root);
}

}  // namespace Engine
