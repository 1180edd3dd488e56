// Reading project.json: values, defaults, the layer matrix, and every way it can be wrong.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/data/DataError.h"
#include "engine/data/ProjectSettings.h"
#include "tests/engine/data/TempAssets.h"

namespace Engine {
namespace {

// Parses project settings from text and from a file, and checks the values, the defaults and the
// error messages. This one text feeds three of the tests, so changing a name or number here means
// changing what they expect. Most tests call Parse, which needs no file; Load adds finding
// project.json in a folder, and ApplyToLayers then hands layers and tags to the engine's Layers
// functions. Its layer order fixes the indices: Default 0, Zombie 1, Bullet 2.
constexpr const char* kProject = R"({
  "tags": ["Zombie", "Ground", "DetectionCircle"],
  "layers": ["Default", "Zombie", "Bullet"],
  "layersThatDoNotTouch": [["Zombie", "Zombie"], ["Bullet", "Default"]],
  "fixedTimeStep": 0.01,
  "gravity": [0, -20, 0],
  "scenes": [{"index": 4, "file": "scenes/Game.json"}, {"index": 0, "file": "scenes/Consent.json"}],
  "inputAxes": {"Horizontal": {"negative": ["Left", "A"], "positive": ["Right", "D"]}}
})";

TEST(ProjectSettings, ReadsEveryValue) {
    ProjectSettings settings = ProjectSettings::Parse(kProject, "project.json");
    // The file does not list Untagged; the parser puts it in front of the tags given.
    EXPECT_EQ(settings.tags, (std::vector<std::string>{"Untagged", "Zombie", "Ground", "DetectionCircle"}))
        << "Untagged is always a tag";
    EXPECT_EQ(settings.layers, (std::vector<std::string>{"Default", "Zombie", "Bullet"}));
    // A layer's index is its position in the list, and -1 stands for a name that is not there.
    EXPECT_EQ(settings.LayerIndex("Bullet"), 2);
    EXPECT_EQ(settings.LayerIndex("Water"), -1);
    EXPECT_FLOAT_EQ(settings.fixedTimeStep, 0.01f);
    EXPECT_EQ(settings.gravity, Vector3(0, -20, 0));
    // Must be an ASSERT, since the next line dereferences the result and an unknown index gives
    // null.
    ASSERT_NE(settings.FindScene(4), nullptr);
    EXPECT_EQ(settings.FindScene(4)->file, "scenes/Game.json");
    EXPECT_EQ(settings.FindScene(1), nullptr);
    const ProjectSettings::InputAxis& horizontal = settings.inputAxes.at("Horizontal");
    EXPECT_EQ(horizontal.negative, (std::vector<std::string>{"Left", "A"}));
    EXPECT_EQ(horizontal.positive, (std::vector<std::string>{"Right", "D"}));
}

// masks[a] has bit b set when layers a and b touch. A listed pair clears a bit in both masks, so
// the order of its two names does not matter.
TEST(ProjectSettings, TouchMasksClearBothDirectionsOfEachPair) {
    ProjectSettings settings = ProjectSettings::Parse(kProject, "project.json");
    const auto& masks = settings.layerTouchMasks;
    // Bits count from the right. ["Bullet", "Default"] clears bit 2 in mask 0 and bit 0 in mask 2,
    // which leaves 0b011 and 0b110; ["Zombie", "Zombie"] clears only bit 1 in mask 1, leaving
    // 0b101. The & keeps just the three named layers.
    EXPECT_EQ(masks[0] & 0b111u, 0b011u) << "Default touches Default and Zombie, not Bullet";
    EXPECT_EQ(masks[1] & 0b111u, 0b101u) << "Zombie touches Default and Bullet, not Zombie";
    EXPECT_EQ(masks[2] & 0b111u, 0b110u) << "Bullet touches Zombie and Bullet, not Default";
    EXPECT_EQ(masks[31], ~0u) << "unused layers touch everything";
}

// An empty object is valid: each key may be left out, and Untagged and Default are present even
// then.
TEST(ProjectSettings, MissingKeysKeepTheDefaults) {
    ProjectSettings settings = ProjectSettings::Parse("{}", "project.json");
    EXPECT_EQ(settings.tags, (std::vector<std::string>{"Untagged"}));
    EXPECT_EQ(settings.layers, (std::vector<std::string>{"Default"}));
    EXPECT_FLOAT_EQ(settings.fixedTimeStep, 0.02f);
    EXPECT_EQ(settings.gravity, Vector3(0, -9.81f, 0));
    EXPECT_TRUE(settings.scenes.empty());
    EXPECT_EQ(settings.layerTouchMasks[0], ~0u);
}

TEST(ProjectSettings, LoadReadsTheFileAndApplyGivesLayersAndTagsToTheEngine) {
    DataTest::TempAssets assets;
    assets.Write("project.json", kProject);
    ProjectSettings settings = ProjectSettings::Load(assets.Root());
    // Layers is reached through static functions, so what is applied here is not tied to this
    // settings object and can outlast the test.
    settings.ApplyToLayers();
    EXPECT_EQ(Layers::NameToLayer("Zombie"), 1);
    EXPECT_TRUE(Layers::IsTag("DetectionCircle"));
    EXPECT_TRUE(Layers::IsTag("Untagged"));
    // This folder was never created. Load reports that as a DataError and does not fall back to
    // the defaults.
    EXPECT_THROW(ProjectSettings::Load(assets.Root() / "elsewhere"), DataError);
}

TEST(ProjectSettings, BadSettingsAreErrorsThatNameTheKey) {
    std::string many = "[\"Default\"";
    // Adds L1 to L32 to "Default", which makes 33 layers, one more than the 32 that are allowed.
    for (int i = 1; i < 33; ++i) many += ", \"L" + std::to_string(i) + "\"";
    many += "]";
    // Uses std::string and not const char*, because two rows build their text while the table is
    // made.
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"{\"layers\": [\"Zombie\", \"Default\"]}", "p.json: layers: the first layer must be \"Default\""},
        {"{\"layers\": " + many + "}", "p.json: layers: at most 32 layers, got 33"},
        {"{\"layers\": [\"Default\", \"Default\"]}", "p.json: layers[1]: \"Default\" is listed twice"},
        {"{\"tags\": [\"Zombie\", 3]}", "p.json: tags[1]: expected a string, got 3"},
        {"{\"layersThatDoNotTouch\": [[\"Default\", \"Water\"]]}",
         "p.json: layersThatDoNotTouch[0]: unknown layer \"Water\""},
        {"{\"layersThatDoNotTouch\": [[\"Default\"]]}",
         "p.json: layersThatDoNotTouch[0]: expected a [layer, layer] pair, got [\"Default\"]"},
        {"{\"gravity\": [0, -9.81]}", "p.json: gravity: expected an array of 3 numbers, got [0,-9.81]"},
        {"{\"fixedTimeStep\": 0}", "p.json: fixedTimeStep: the physics step must be above 0"},
        {"{\"scenes\": [{\"index\": 1, \"file\": \"a.json\"}, {\"index\": 1, \"file\": \"b.json\"}]}",
         "p.json: scenes[1].index: build index 1 is registered twice"},
        {"{\"scenes\": [{\"index\": 1.5, \"file\": \"a.json\"}]}",
         "p.json: scenes[0].index: expected an integer, got 1.5"},
        {"{\"scenes\": [{\"index\": 1, \"file\": \"a.json\", \"name\": \"A\"}]}",
         "p.json: scenes[0].name: unknown key (keys: index, file)"},
        {"{\"inputAxes\": {\"Horizontal\": {\"negative\": \"Left\"}}}",
         "p.json: inputAxes.Horizontal.negative: expected an array of names, got \"Left\""},
        {"{\"gravty\": [0, -9.81, 0]}",
         "p.json: gravty: unknown key (keys: tags, layers, layersThatDoNotTouch,"},
        {"{\n  \"tags\": [\"A\",]\n}",
         "p.json: malformed JSON at line 2, column 16: syntax error while parsing value - unexpected ']'"},
        {"{\"tags\": [\"A\"], \"tags\": [\"B\"]}", "p.json: key \"tags\" appears twice in the object at /"},
        {"[]", "p.json: expected an object of settings, got []"},
        {"{} x", "p.json: malformed JSON at line 1, column 4: "},
        {std::string(600, '['), "p.json: nested deeper than 512 levels"},
    };
    for (const Case& c : cases) {
        try {
            ProjectSettings::Parse(c.text, "p.json");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const DataError& error) {
            // Only the beginning is compared, so the wording that follows, such as the JSON
            // parser's own detail, is left open.
            EXPECT_EQ(std::string(error.what()).substr(0, c.expected.size()), c.expected) << c.text;
        }
    }
}

}  // namespace
}  // namespace Engine
