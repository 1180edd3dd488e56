// Bad scene and prefab data fails loudly: every kind of fault is a DataError whose message names
// the file, the object, the component and field, and what was expected.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/DataError.h"
#include "tests/engine/data/TempAssets.h"
#include "tests/engine/data/TestComponents.h"

namespace Engine {
namespace {

// Writes broken asset folders to disk and checks that AssetLibrary refuses each one with a
// DataError that starts with the expected text. Each table row puts this project.json and its own
// files into a fresh temporary folder, builds a library on it and validates the whole folder.
// Because scenes/Game.json is registered here as build index 4, a row that leaves that file out
// tests a missing scene. The rows share no state apart from constant texts. The two plain tests at
// the end cover what the table cannot: a build index nobody registered, and a project.json that is
// absent or is a folder.
constexpr const char* kProject = R"({"tags": ["Zombie"], "layers": ["Default", "Zombie"],
  "scenes": [{"index": 4, "file": "scenes/Game.json"}]})";

// Both members are borrowed pointers. They must point at literals or at strings that live as long
// as the table does, such as the namespace-scope constants below; the c_str() of a temporary would
// dangle by the time the test writes the file.
struct File {
    const char* path;
    const char* text;
};

// One row of the table. The letters and digits of `fault` become the test's name, so two rows may
// not differ only in spaces or punctuation: googletest refuses duplicate names.
struct BadCase {
    const char* fault;
    // Written in this order next to project.json. An empty list is allowed and leaves project.json
    // alone in the folder.
    std::vector<File> files;
    const char* expected;  // the message, after the assets folder and '/', or its beginning
};

// One scene with a train whose probe reads its fields from `fields`.
std::string TrainScene(const std::string& fields) {
    // The literal breaks off after the comma that follows "type", so `fields` must be at least one
    // JSON member, with no comma before or after it. The rest of the tree serves the references:
    // Trains/Small/Engine exists but has no components, and Spawns has two children named A, so
    // "Spawns/A" matches twice.
    return R"({"objects": [
      {"name": "Trains", "children": [{"name": "Small", "components": [{"type": "DataProbe", )" +
           fields +
           R"(}], "children": [{"name": "Engine"}]}]},
      {"name": "Spawns", "children": [{"name": "A"}, {"name": "A"}]}]})";
}

class BadDataTest : public ::testing::TestWithParam<BadCase> {};

// Both the constructor and the validation run inside the try, because some faults may already
// surface while the library is being built. An exception of another type is not caught here, so
// googletest reports it as a failure of that row.
TEST_P(BadDataTest, IsAnErrorThatSaysWhereAndWhat) {
    const BadCase& c = GetParam();
    DataTest::TempAssets assets;
    assets.Write("project.json", kProject);
    for (const File& file : c.files) assets.Write(file.path, file.text);
    // generic_string() writes the folder with forward slashes on every platform, which is the form
    // the messages are expected to have.
    const std::string expected = assets.Root().generic_string() + "/" + c.expected;
    try {
        AssetLibrary library(assets.Root());
        // Claims the sounds folder, so that files in it do not count as unknown. The false goes
        // with the row for sounds/old/shot.json, where a file one folder further down is still
        // refused.
        static constexpr AssetLibrary::ClaimedFolder kSounds[] = {{"sounds", false}};
        // Checks every file in the folder and not just what the registered scenes reach. The rows
        // for an unused prefab, an unregistered scene and notes.txt depend on that, since their
        // Game.json is a valid empty scene.
        library.ValidateAllFiles(kSounds);
        // Without this line a fault that the library quietly accepts would leave the test green.
        ADD_FAILURE() << "no error for " << c.fault;
    } catch (const DataError& error) {
        // Only the beginning is compared, so a row may stop before a long tail such as the full
        // list of fields. A message shorter than the expected text still fails, because substr
        // returns just what there is.
        EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected) << c.fault;
    }
}

// This and the other k-strings that rows use through c_str() have to outlive the test run, which
// is why they are constants of the namespace and not built inside the table.
const std::string kWrongType = TrainScene(R"("_speed": "abc")");
// The path breaks at its second step: Trains is found, Smal is not. The message therefore names
// the parent that was searched and the child it lacks, not the whole path.
const std::string kDangling = TrainScene(R"("_target": "Trains/Smal/Engine")");
// Here the first step already fails, so the message speaks of the scene's roots instead of a
// parent.
const std::string kDanglingRoot = TrainScene(R"("_target": "Train")");
const std::string kAmbiguous = TrainScene(R"("_target": "Spawns/A")");
// No class is written after the path, so the object is searched for the field's own class,
// DataMarker. Engine exists but has no components.
const std::string kLacksComponent = TrainScene(R"("_marker": "Trains/Small/Engine")");
// Names the class after a colon. DataMarker is a known class and suits the field, but Trains/Small
// has only a DataProbe.
const std::string kLacksNamedComponent = TrainScene(R"("_marker": "Trains/Small:DataMarker")");
// The component does exist on that object, so the only thing wrong is that its class does not fit
// the field.
const std::string kWrongComponent = TrainScene(R"("_marker": "Trains/Small:DataProbe")");
const std::string kUnknownRefClass = TrainScene(R"("_marker": "Trains/Small:Nope")");
// A prefab whose root holds `count` copies of `child`.
std::string WidePrefab(const std::string& name, const std::string& child, int count) {
    // Joins the copies with commas between them and none at the end, as JSON requires: a count of
    // 3 with "{}" gives "{}, {}, {}".
    std::string children;
    // The parentheses are needed, since ?: binds more loosely than + and would otherwise take the
    // concatenation into its last branch.
    for (int i = 0; i < count; ++i) children += (i ? ", " : "") + child;
    return R"({"root": {"name": ")" + name + R"(", "children": [)" + children + "]}}";
}
const std::string kWideLeaf = WidePrefab("B", "{}", 400);
// B makes 401 objects, its root and 400 children, and A asks for 400 instances of B, about 160000
// objects from two short files. The root of A and instances #0 to #248 come to 1 + 249 * 401 =
// 99850; instance #249 would bring that to 100251, past the limit of 100000, so the error is
// expected at "A/#249".
const std::string kInstancesOfWide = WidePrefab("A", R"({"prefab": "prefabs/B.json"})", 400);
const std::string kSceneAsTemplate = TrainScene(R"("_template": "scenes/Game.json")");
// Used by two rows: once with nothing at that path, and once with a folder named
// prefabs/Nope.json, which must give a different message.
const std::string kMissingTemplate = TrainScene(R"("_template": "prefabs/Nope.json")");
// No such file is written anywhere. The path is refused because it leads out of the assets folder,
// not because the file is missing.
const std::string kOutside = TrainScene(R"("_template": "../secret.json")");
const std::string kUnknownField = TrainScene(R"("_gapBetweenParts": 1)");
// The fault sits inside a record of a list, so the expected place spells out the list, the index
// and the member: _waves[0].count.
const std::string kBadRecord = TrainScene(R"("_waves": [{"count": "two"}])");

// Each row should hold a single fault, because validation stops at the first error it throws. A
// fault is expected under the file that contains it: a bad field in a prefab names the prefab,
// though a scene brought it in. Objects without a name appear as # and their index among their
// siblings, as in "B/#0". A cycle is reported at the instance that closes it, with the whole
// chain: A holds B, B holds A again, so the error lies in B.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, BadDataTest,
    ::testing::Values(
        BadCase{"malformed JSON",
                {{"scenes/Game.json", "{\"objects\": [\n  {\"name\": \"A\"\n]}"}},
                "scenes/Game.json: malformed JSON at line 3, column 1: syntax error while parsing object"},
        BadCase{"a key twice",
                {{"scenes/Game.json", R"({"objects": [{"name": "A", "name": "B"}]})"}},
                "scenes/Game.json: key \"name\" appears twice in the object at /objects/0"},
        BadCase{
            "a value of the wrong type",
            {{"scenes/Game.json", kWrongType.c_str()}},
            "scenes/Game.json: object \"Trains/Small\", DataProbe._speed: expected a number, got \"abc\""},
        BadCase{"an unknown field",
                {{"scenes/Game.json", kUnknownField.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._gapBetweenParts: unknown field "
                "(fields: _flag,"},
        BadCase{"a bad value in a record of a list",
                {{"scenes/Game.json", kBadRecord.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._waves[0].count: expected an integer, "
                "got \"two\""},
        BadCase{"an unknown class",
                {{"scenes/Game.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"}},
                "scenes/Game.json: object \"A\": components[0]: unknown class \"Nope\" (misspelt, or these assets are "
                "newer than this build of railhold: rebuild it)"},
        BadCase{"a component without its class",
                {{"scenes/Game.json", R"({"objects": [{"name": "A", "components": [{"_speed": 1}]}]})"}},
                "scenes/Game.json: object \"A\": components[0]: expected an object with a \"type\" naming "
                "its class"},
        BadCase{"a dangling reference",
                {{"scenes/Game.json", kDangling.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._target: \"Trains\" has no child named "
                "\"Smal\""},
        BadCase{"a dangling reference at the root",
                {{"scenes/Game.json", kDanglingRoot.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._target: no object named \"Train\" "
                "among the "
                "scene's roots"},
        BadCase{"an ambiguous reference",
                {{"scenes/Game.json", kAmbiguous.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._target: \"Spawns/A\" is ambiguous"},
        BadCase{
            "a reference to an object without the field's component",
            {{"scenes/Game.json", kLacksComponent.c_str()}},
            "scenes/Game.json: object \"Trains/Small\", DataProbe._marker: \"Trains/Small/Engine\" has no "
            "DataMarker component"},
        BadCase{"a reference to a component the object lacks",
                {{"scenes/Game.json", kLacksNamedComponent.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._marker: \"Trains/Small\" has no "
                "DataMarker "
                "component"},
        BadCase{"a reference to a component of the wrong class",
                {{"scenes/Game.json", kWrongComponent.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._marker: \"Trains/Small:DataProbe\" is "
                "not a "
                "DataMarker"},
        BadCase{"a reference to an unknown class",
                {{"scenes/Game.json", kUnknownRefClass.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._marker: unknown class \"Nope\""},
        BadCase{"a reference to a missing prefab",
                {{"scenes/Game.json", kMissingTemplate.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._template: prefab "
                "\"prefabs/Nope.json\" does "
                "not exist"},
        BadCase{"a reference outside the assets folder",
                {{"scenes/Game.json", kOutside.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._template: \"../secret.json\" is not a "
                "path "
                "inside the assets folder"},
        BadCase{"an instance of a missing prefab",
                {{"scenes/Game.json", R"({"objects": [{"prefab": "prefabs/Zomby.json", "name": "Z"}]})"}},
                "scenes/Game.json: object \"Z\": prefab \"prefabs/Zomby.json\" does not exist"},
        BadCase{
            "a prefab cycle",
            {{"scenes/Game.json", R"({"objects": [{"prefab": "prefabs/A.json"}]})"},
             {"prefabs/A.json", R"({"root": {"name": "A", "children": [{"prefab": "prefabs/B.json"}]}})"},
             {"prefabs/B.json", R"({"root": {"name": "B", "children": [{"prefab": "prefabs/A.json"}]}})"}},
            "prefabs/B.json: object \"B/#0\": prefab cycle: prefabs/A.json → prefabs/B.json → "
            "prefabs/A.json"},
        BadCase{
            "a prefab holding itself",
            {{"scenes/Game.json", R"({"objects": [{"prefab": "prefabs/A.json"}]})"},
             {"prefabs/A.json", R"({"root": {"name": "A", "children": [{"prefab": "prefabs/A.json"}]}})"}},
            "prefabs/A.json: object \"A/#0\": prefab cycle: prefabs/A.json → prefabs/A.json"},
        BadCase{"a fault inside a prefab names the prefab",
                {{"scenes/Game.json", R"({"objects": [{"prefab": "prefabs/A.json"}]})"},
                 {"prefabs/A.json",
                  R"({"root": {"name": "A", "components": [{"type": "DataProbe", "_count": 1.5}]}})"}},
                "prefabs/A.json: object \"A\", DataProbe._count: expected an integer, got 1.5"},
        BadCase{"a prefab file without its root",
                {{"scenes/Game.json", R"({"objects": [{"prefab": "prefabs/A.json"}]})"},
                 {"prefabs/A.json", R"({"objects": []})"}},
                "prefabs/A.json: expected {\"root\": { ... }}, got an object"},
        BadCase{"a template that is a scene file",
                {{"scenes/Game.json", kSceneAsTemplate.c_str()}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._template: \"scenes/Game.json\" is not a "
                "prefab file (prefabs are the .json files of prefabs/)"},
        BadCase{"a template that is a folder",
                {{"scenes/Game.json", kMissingTemplate.c_str()}, {"prefabs/Nope.json/A.json", R"({"root": {}})"}},
                "scenes/Game.json: object \"Trains/Small\", DataProbe._template: \"prefabs/Nope.json\" is a "
                "folder, not a prefab file"},
        BadCase{"an instance of a scene file",
                {{"scenes/Game.json", R"({"objects": [{"prefab": "scenes/Game.json", "name": "Z"}]})"}},
                "scenes/Game.json: object \"Z\": \"scenes/Game.json\" is not a prefab file"},
        BadCase{"a prefab that nothing names",
                {{"scenes/Game.json", R"({"objects": []})"}, {"prefabs/materials/Unused.json", "this is not json"}},
                "prefabs/materials/Unused.json: malformed JSON at line 1, column 2"},
        BadCase{"a scene that project.json does not register",
                {{"scenes/Game.json", R"({"objects": []})"},
                 {"scenes/Old.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"}},
                "scenes/Old.json: object \"A\": components[0]: unknown class \"Nope\""},
        BadCase{"an unknown file",
                {{"scenes/Game.json", R"({"objects": []})"}, {"notes.txt", "to do"}},
                "notes.txt: unknown file: the assets folder holds project.json and the .json files of scenes/, "
                "prefabs/, sounds/"},
        BadCase{"a file in a subfolder of a folder that holds none",
                {{"scenes/Game.json", R"({"objects": []})"}, {"sounds/old/shot.json", "{}"}},
                "sounds/old/shot.json: unknown file"},
        BadCase{"instances of instances that make too many objects",
                {{"scenes/Game.json", R"({"objects": [{"prefab": "prefabs/A.json"}]})"},
                 {"prefabs/A.json", kInstancesOfWide.c_str()},
                 {"prefabs/B.json", kWideLeaf.c_str()}},
                "prefabs/A.json: object \"A/#249\": the file makes more than 100000 objects, its prefab instances "
                "included"},
        BadCase{"an unknown tag",
                {{"scenes/Game.json", R"({"objects": [{"name": "A", "tag": "Zombi"}]})"}},
                "scenes/Game.json: object \"A\": tag: unknown tag \"Zombi\" (project.json has: Untagged, "
                "Zombie)"},
        BadCase{"an unknown layer",
                {{"scenes/Game.json", R"({"objects": [{"name": "A", "layer": "Water"}]})"}},
                "scenes/Game.json: object \"A\": layer: unknown layer \"Water\" (project.json has: Default, "
                "Zombie)"},
        BadCase{"an unknown object key",
                {{"scenes/Game.json", R"({"objects": [{"name": "A", "compnents": []}]})"}},
                "scenes/Game.json: object \"A\": unknown key \"compnents\" (an object takes: name, active,"},
        BadCase{"a component list on a prefab instance",
                {{"scenes/Game.json", R"({"objects": [{"prefab": "prefabs/A.json", "components": []}]})"},
                 {"prefabs/A.json", R"({"root": {"name": "A"}})"}},
                "scenes/Game.json: object \"#0\": unknown key \"components\" (an instance of a prefab takes: "
                "prefab,"},
        BadCase{"a bad transform",
                {{"scenes/Game.json",
                  R"({"objects": [{"name": "A", "children": [{"name": "B", "scale": 2}]}]})"}},
                "scenes/Game.json: object \"A/B\": scale: expected an array of 3 numbers, got 2"},
        BadCase{"a scene file that is missing",
                {},
                "project.json: scenes: build index 4 names \"scenes/Game.json\", and there is no file"},
        BadCase{"a scene file that is a folder",
                {{"scenes/Game.json/A.json", "{}"}},
                "project.json: scenes: build index 4 names \"scenes/Game.json\", a folder, not a scene file"},
        BadCase{"a scene file that is no scene",
                {{"scenes/Game.json", R"({"objects": {}})"}},
                "scenes/Game.json: objects: expected an array of objects, got an empty object"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        std::string name;
        // Test names may not contain spaces or punctuation, so these are dropped: "a key twice"
        // becomes "akeytwice".
        for (const char* c = info.param.fault; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        // The cast above matters for bytes beyond ASCII, since isalnum is undefined for negative
        // values.
        return name;
    });

// Asks for build index 7 in two ways, straight from the library and through a running engine,
// while only index 4 is registered.
TEST(BadData, AnUnregisteredSceneIndexIsAnErrorWhenItIsAskedFor) {
    DataTest::TempAssets assets;
    assets.Write("project.json", kProject);
    assets.Write("scenes/Game.json", R"({"objects": []})");
    AssetLibrary library(assets.Root());
    // Passes without an error, which shows that the project itself is good and that the later
    // errors come from the index alone.
    library.ValidateAllScenes();
    const std::string expected = assets.Name("project.json") +
                                 ": scenes: no scene has build index 7 (registered: 4 (scenes/Game.json))";

    Scene scene(7, "7");
    try {
        library.FillScene(7, scene);
        ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
        // Compares the complete message, including the list of registered scenes, unlike the
        // table's test above.
        EXPECT_EQ(error.what(), expected);
    }

    Runtime runtime;
    runtime.SetSceneSource(MakeSceneSource(library));
    // Only requests the scene. A throw here would escape and fail the test; the error is expected
    // from the step that follows, where the load is carried out.
    runtime.LoadScene(7);
    EXPECT_THROW(runtime.Step(1.0 / 60), DataError);
}

TEST(BadData, AMissingProjectFileOrAFolderInItsPlaceIsAnError) {
    // Runs first with no project.json and then with a folder of that name. Each round gets its own
    // temporary folder, so the second does not see the first.
    for (bool folder : {false, true}) {
        DataTest::TempAssets assets;
        if (folder) std::filesystem::create_directories(assets.Root() / "project.json");
        try {
            // No validation is called: the constructor itself has to throw, because it reads
            // project.json.
            AssetLibrary library(assets.Root());
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            EXPECT_EQ(error.what(),
                      assets.Name("project.json") + (folder ? ": is a folder, not a file" : ": no such file"));
        }
    }
}

}  // namespace
}  // namespace Engine
