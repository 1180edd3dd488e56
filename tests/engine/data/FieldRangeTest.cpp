// A number field that declares its range refuses a value outside it when the scene is loaded,
// naming the file, the object, the field and the range; both ends of a range are accepted. A text
// field that names a sound refuses a name that no loaded sound has, one that names an animation
// file a path that names no loaded file of its kind ("" names none).
#include <gtest/gtest.h>

#include "engine/data/AssetLibrary.h"
#include "engine/data/DataError.h"
#include "tests/engine/data/TempAssets.h"
#include "tests/engine/data/TestComponents.h"

namespace Engine {
namespace {

// Validates every scene: without `error` it must pass; with it, it must fail with exactly
// `where` followed by `error`.
void ExpectValidation(AssetLibrary& library, const std::string& where, const char* error, const char* fields) {
    // Returning here also keeps a null `error` away from the string addition below, where it would
    // be undefined behaviour.
    if (!error) {
        EXPECT_NO_THROW(library.ValidateAllScenes());
        return;
    }
    try {
        library.ValidateAllScenes();
        ADD_FAILURE() << "no error for " << fields;
    } catch (const DataError& e) {
        // The whole message must match, to its last character. `where` therefore has to end
        // exactly where the case's text begins.
        EXPECT_EQ(e.what(), where + error);
    }
}

// One scene with one RangeProbe. `name` becomes part of the test's name, so it must be unique and
// made of letters and digits only.
struct RangeCase {
    const char* name;
    // JSON members that are placed right after the component's "type", so they need no comma
    // before or after them.
    const char* fields;
    // Starts at the class name, as in "RangeProbe._size: ...", because the test puts the file and
    // the object "Probe" in front of it.
    const char* error;  // the message after "<file>: ", or null when the value is accepted
};

class FieldRange : public ::testing::TestWithParam<RangeCase> {};

// Builds a scene around the case's fields and validates it through the library, so the range is
// checked on the same path that reads scenes, not by calling the field directly.
TEST_P(FieldRange, IsCheckedWhenTheSceneLoads) {
    const RangeCase& c = GetParam();
    DataTest::TempAssets assets;
    assets.Write("project.json", R"({"scenes": [{"index": 0, "file": "scenes/A.json"}]})");
    assets.Write("scenes/A.json",
                 std::string(R"({"objects": [{"name": "Probe", "components": [{"type": "RangeProbe", )") +
                     c.fields + "}]}]}");
    AssetLibrary library(assets.Root());
    ExpectValidation(library, assets.Name("scenes/A.json") + ": object \"Probe\", ", c.error, c.fields);
}

// Accepted and refused values lie close to the limits: _share takes 0 and 1 but neither -0.25 nor
// 1.5, and _size takes 1 but not 0. _time has only a lower limit, so 1e30 passes. In a vector each
// number is checked by itself, and the message quotes just the bad one: [1, -2, 1] reports -2.
// Fields that a row leaves out keep their defaults, which must lie in range as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRange,
    ::testing::Values(RangeCase{"LowestEnd", R"("_size": 1, "_time": 0, "_share": 0, "_extent": [0, 0, 0])", nullptr},
                      RangeCase{"OneNumberOfAVectorBelow", R"("_extent": [1, -2, 1])",
                                "RangeProbe._extent: -2 is out of range; it takes 0 or more"},
                      RangeCase{"HighestEnd", R"("_share": 1, "_time": 1e30)", nullptr},
                      RangeCase{"NoRangeTakesAnything", R"("_free": -1e30)", nullptr},
                      RangeCase{"WholeNumberBelow", R"("_size": 0)",
                                "RangeProbe._size: 0 is out of range; it takes 1 or more"},
                      RangeCase{"NegativeTime", R"("_time": -3)",
                                "RangeProbe._time: -3 is out of range; it takes 0 or more"},
                      RangeCase{"AboveTheTop", R"("_share": 1.5)",
                                "RangeProbe._share: 1.5 is out of range; it takes from 0 to 1"},
                      RangeCase{"BelowTheBottom", R"("_share": -0.25)",
                                "RangeProbe._share: -0.25 is out of range; it takes from 0 to 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Like RangeCase, but for an AssetProbe, whose text fields name sounds, music loops and animation
// files.
struct AssetNameCase {
    const char* name;
    const char* fields;
    // Starts at the class name; the test supplies the prefab's file and the object path "P/Probe".
    const char* error;  // the message after "<file>: ", or null when the names are accepted
};

class AssetNameField : public ::testing::TestWithParam<AssetNameCase> {};

// The probe sits in a prefab and the scene holds only an instance of it. The expected error still
// names prefabs/P.json and the path inside the prefab, since that is where the bad text has to be
// corrected.
TEST_P(AssetNameField, IsCheckedAgainstTheLoadedSoundsWhenThePrefabLoads) {
    const AssetNameCase& c = GetParam();
    DataTest::TempAssets assets;
    assets.Write("project.json", R"({"scenes": [{"index": 0, "file": "scenes/A.json"}]})");
    assets.Write("scenes/A.json", R"({"objects": [{"prefab": "prefabs/P.json"}]})");
    assets.Write("prefabs/P.json", std::string(R"({"root": {"name": "P", "children": [{"name": "Probe", )") +
                                       R"("components": [{"type": "AssetProbe", )" + c.fields + "}]}]}}");
    AssetLibrary library(assets.Root());
    // The lists must be set before validation, which checks the fields against them. "click" has
    // to be among the sounds because it is the default of _sound: rows that leave the field out
    // would otherwise fail on the default instead of on their own fault.
    library.SetAssetNames(AssetName::Sound, {"click", "shot"});
    library.SetAssetNames(AssetName::Music, {"loop"});
    // Clips and controllers have separate lists, so a file that is loaded as one kind is still
    // refused in a field for the other.
    library.SetAssetNames(AssetName::AnimationClip, {"animations/Shot.json"});
    library.SetAssetNames(AssetName::AnimatorController, {"animations/Gun.json"});
    ExpectValidation(library, assets.Name("prefabs/P.json") + ": object \"P/Probe\", ", c.error, c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetNameField,
    ::testing::Values(
        AssetNameCase{"KnownNames", R"("_sound": "shot", "_sounds": ["shot"], "_music": "loop")", nullptr},
        AssetNameCase{"KnownFilesInAnyWriting", R"("_clip": "animations/./Shot.json", "_controller": "animations/Gun.json")",
                      nullptr},
        AssetNameCase{"MisspeltClipFile", R"("_clip": "animations/Shoot.json")",
                      "AssetProbe._clip: expected the path of an animation clip file, got \"animations/Shoot.json\" "
                      "(clip files: animations/Shot.json)"},
        AssetNameCase{"ControllerIsNoClip", R"("_clip": "animations/Gun.json")",
                      "AssetProbe._clip: expected the path of an animation clip file, got \"animations/Gun.json\" "
                      "(clip files: animations/Shot.json)"},
        AssetNameCase{"MisspeltControllerFile", R"("_controller": "animations/Gunn.json")",
                      "AssetProbe._controller: expected the path of an animator controller or override file, got "
                      "\"animations/Gunn.json\" (controller files: animations/Gun.json)"},
        AssetNameCase{"MisspeltSound", R"("_sound": "clik")",
                      "AssetProbe._sound: expected the name of a sound of the sounds folder, got \"clik\" "
                      "(sounds: click, shot)"},
        AssetNameCase{"EmptyName", R"("_sound": "")",
                      "AssetProbe._sound: expected the name of a sound of the sounds folder, got \"\" "
                      "(sounds: click, shot)"},
        AssetNameCase{"OneOfAList", R"("_sounds": ["click", "shoot"])",
                      "AssetProbe._sounds[1]: expected the name of a sound of the sounds folder, got "
                      "\"shoot\" (sounds: click, shot)"},
        AssetNameCase{"MusicIsNoSound", R"("_sound": "loop")",
                      "AssetProbe._sound: expected the name of a sound of the sounds folder, got \"loop\" "
                      "(sounds: click, shot)"},
        AssetNameCase{"SoundIsNoMusic", R"("_music": "click")",
                      "AssetProbe._music: expected the name of a music loop of the sounds folder, got "
                      "\"click\" (music loops: loop)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Separates two states that are easy to confuse: a library that was never given a list of sounds,
// which checks no names, and one that was given an empty list, which refuses every name.
TEST(SoundNameFields, TakeAnyNameWhereNoSoundsWereGivenAndDefaultsAreCheckedToo) {
    DataTest::TempAssets assets;
    assets.Write("project.json", R"({"scenes": [{"index": 0, "file": "scenes/A.json"}]})");
    assets.Write("scenes/A.json",
                 R"({"objects": [{"name": "Probe", "components": [{"type": "AssetProbe"}]}]})");
    {
        // This library lives in its own block and never receives names. The second one below
        // starts afresh on the same files.
        AssetLibrary library(assets.Root());
        EXPECT_NO_THROW(library.ValidateAllScenes()) << "tools that load no sounds check no names";
    }
    AssetLibrary library(assets.Root());
    // An empty list still counts as given. The scene does not mention _sound at all, so the error
    // can only come from the field's default, "click".
    library.SetAssetNames(AssetName::Sound, {});
    library.SetAssetNames(AssetName::Music, {"loop"});
    try {
        library.ValidateAllScenes();
        ADD_FAILURE() << "a default name that no sound has passed";
    } catch (const DataError& error) {
        // With nothing to list, the end of the message reads "there is no sound" in place of the
        // known names.
        EXPECT_EQ(error.what(), assets.Name("scenes/A.json") +
                                    ": object \"Probe\", AssetProbe._sound: expected the name of a sound of "
                                    "the sounds folder, got \"click\" (there is no sound)");
    }
}

}  // namespace
}  // namespace Engine
