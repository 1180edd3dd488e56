// Reading animation files: what a good file gives, and the message every kind of bad file gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationDataError.h"
#include "engine/anim/AnimationLibrary.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

/// A folder of animation files written by the test.
class AnimationFiles : public ::testing::Test {
protected:

    // Replaces what the file held before, so one name can serve case after case. The stream is a
    // temporary, closed and flushed at the end of the statement, so a load right after it reads
    // the full text. Missing folders are not made here: create them first, or nothing is written
    // and no error is raised.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    /// The message of the error that loading `name` raises, or "" when it loads.
    std::string ErrorOf(const std::string& name) {
        // A library hands out a file it has already loaded without reading it again, so each call
        // makes a new one; with a shared one, the text of an earlier case could answer for the
        // present one. An exception of another type is not caught here and fails the test.
        try {
            AnimationLibrary(root).Load(name);
        } catch (const AnimationDataError& error) {
            return error.what();
        }
        return "";
    }

    // A folder of its own: another run of the same test, at the same time or before, has another.
    const Testing::TempDir folder{"railhold-anim"};
    // Refers into `folder`, which therefore has to be declared first: members are built in the
    // order of their declaration.
    const std::filesystem::path& root = folder.Path();
};

TEST_F(AnimationFiles, AControllerNamesItsClipsStatesAndTransitions) {
    Write("Recoil.json", R"({"type": "clip", "length": 0.5,
        "curves": [{"path": "Barrel", "property": "position",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, -1]}]}]})");
    // The default is the second state, so taking the first one instead would show. The two
    // transitions end up in different places: the on-complete one becomes the exit state of Fire,
    // the triggered one goes into the controller's list.
    Write("Gun.json", R"({"type": "controller", "triggers": ["Shoot"], "clips": ["Recoil.json"],
        "states": [{"name": "Idle"}, {"name": "Fire", "clip": "Recoil"}], "defaultState": "Fire",
        "transitions": [{"from": "Fire", "to": "Idle", "onComplete": true},
                        {"from": "*", "to": "Fire", "trigger": "Shoot"}]})");
    AnimationLibrary library(root);
    std::shared_ptr<const AnimatorController> gun = library.LoadController("Gun.json");
    EXPECT_EQ(gun, library.LoadController("Gun.json"));  // loaded once, shared

    ASSERT_EQ(gun->GetClips().size(), 1u);
    // The clip reached through the controller and the one asked for by file are one object:
    // pointers are compared here, not contents.
    EXPECT_EQ(gun->GetClips()[0], library.LoadClip("Recoil.json"));
    EXPECT_EQ(gun->GetClips()[0]->GetName(), "Recoil");  // a clip file is named after the file
    EXPECT_EQ(gun->GetDefaultState(), gun->FindState("Fire"));
    EXPECT_EQ(gun->GetStates()[gun->FindState("Fire")].exitState, gun->FindState("Idle"));
    ASSERT_EQ(gun->GetTransitions().size(), 1u);
    EXPECT_EQ(gun->GetTransitions()[0].from, AnimatorTransition::kAnyState);
    EXPECT_EQ(gun->FindTrigger(AnimatorParameterId("Shoot")), 0);

    const ClipCurve* curve = gun->GetClips()[0]->FindCurve("Barrel", CurveProperty::Position);
    ASSERT_NE(curve, nullptr);
    // Times outside the keys give the nearest key: -1 the first, 2 the last. Between keys the
    // value is linear: 0.125 of 0.5 s is a quarter of the way, so z is -0.25, which a float holds
    // exactly.
    EXPECT_EQ(curve->Evaluate(-1), Vector3(0, 0, 0));
    EXPECT_EQ(curve->Evaluate(0.125f), Vector3(0, 0, -0.25f));
    EXPECT_EQ(curve->Evaluate(2), Vector3(0, 0, -1));
}

TEST_F(AnimationFiles, EveryMistakeNamesTheFileThePlaceAndWhatWasExpected) {
    // A valid clip that loops, and so never completes. The table uses it behind an on-complete
    // transition, where a controller is expected, and as the replacement for a clip the base
    // lacks.
    const std::string clip = R"({"type": "clip", "length": 1, "loop": true, "curves": []})";
    Write("Loop.json", clip);
    // A valid controller with one clip, Shoot, described inside the file rather than in one of its
    // own. It stands where a clip file is expected, and as the base of an override that names
    // Reload.
    const std::string base = R"({"type": "controller", "clips": [{"name": "Shoot", "length": 1}],
                                 "states": [{"name": "Idle"}]})";
    Write("Base.json", base);
    std::filesystem::create_directories(root / "Folder");
    struct Case {
        const char* text;
        const char* message;
    };
    // Deep enough to overflow the stack of any recursive walk, were it ever built.
    const std::string kDeep = std::string(50000, '[') + std::string(50000, ']');
    // Places are written as a path through the file: curves[0].keys[1].time is the second key of
    // the first curve, counted from zero. A mistake found while following a reference keeps the
    // place of that reference in front, as in clips[0]: Missing.json. The table holds a pointer
    // into kDeep, which is declared before it and outlives it.
    const Case cases[] = {
        {"{", "Bad.json: malformed JSON at line 1, column 1: "},
        {R"({"type": "clip", "length": 1e999})", "Bad.json: malformed JSON at line 1, column 32: number overflow"},
        {kDeep.c_str(), "Bad.json: nested deeper than 512 levels"},
        {"[]", "Bad.json: expected an object, got []"},
        {"{}", "Bad.json: type: missing (it is required)"},
        {R"({"type": "curve"})",
         "Bad.json: type: expected \"clip\", \"controller\" or \"override\", got \"curve\""},
        {R"({"type": "clip", "length": 0})", "Bad.json: length: expected a length in seconds above 0, got 0"},
        {R"({"type": "clip", "length": 1, "looping": true})", "Bad.json: looping: unknown key"},
        {R"({"type": "clip", "length": 1, "curves": [{"path": "A", "property": "colour", "keys": []}]})",
         "Bad.json: curves[0].property: expected \"position\", \"rotation\" or \"scale\", got \"colour\""},
        {R"({"type": "clip", "length": 1, "curves": [{"path": "A", "property": "scale",
             "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]})",
         "Bad.json: curves[0].keys[1].time: expected a time later than the key before it, got 0.5"},
        {R"({"type": "clip", "length": 1, "curves": [{"path": "A", "property": "scale",
             "keys": [{"time": 2, "value": [1, 1, 1]}]}]})",
         "Bad.json: curves[0].keys[0].time: expected a time within the clip's length (0 to 1), got 2"},
        {R"({"type": "clip", "length": 1, "curves": [{"path": "A", "property": "scale",
             "keys": [{"time": 0, "value": [1, 1]}]}]})",
         "Bad.json: curves[0].keys[0].value: expected an array of three numbers [x, y, z], got [1,1]"},
        {R"({"type": "controller", "states": []})", "Bad.json: states: expected at least one state"},
        {R"({"type": "controller", "states": [{"name": "Idle", "clip": "Walk"}]})",
         "Bad.json: states[0].clip: expected the name of a clip listed in \"clips\", got \"Walk\""},
        {R"({"type": "controller", "states": [{"name": "*"}]})",
         "Bad.json: states[0].name: expected a state name other than \"\" and \"*\", got \"*\""},
        {R"({"type": "controller", "triggers": ["Shoot", "Shoot"], "states": [{"name": "Idle"}]})",
         "Bad.json: triggers[1]: trigger \"Shoot\" declared twice"},
        {R"({"type": "controller", "states": [{"name": "Idle"}],
             "transitions": [{"from": "*", "to": "Idle", "trigger": "Shoot"}]})",
         "Bad.json: transitions[0].trigger: expected the name of a trigger listed in \"triggers\", got "
         "\"Shoot\""},
        {R"({"type": "controller", "states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Run",
             "onComplete": true}]})",
         "Bad.json: transitions[0].to: expected the name of a state listed in \"states\", got \"Run\""},
        {R"({"type": "controller", "clips": ["Loop.json"], "states": [{"name": "Idle", "clip": "Loop"}],
             "transitions": [{"from": "Idle", "to": "Idle", "onComplete": true}]})",
         "Bad.json: transitions[0].from: state \"Idle\" never completes: it needs a clip that does not loop"},
        {R"({"type": "controller", "states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Idle"}]})",
         "Bad.json: transitions[0]: exactly one of \"trigger\" and \"onComplete\""},
        {R"({"type": "controller", "clips": ["Missing.json"], "states": [{"name": "Idle"}]})",
         "Bad.json: clips[0]: Missing.json: cannot open the file"},
        {R"({"type": "controller", "clips": ["Folder"], "states": [{"name": "Idle"}]})",
         "Bad.json: clips[0]: Folder: is a folder, not an animation file"},
        {R"({"type": "controller", "clips": ["../Outside.json"], "states": [{"name": "Idle"}]})",
         "Bad.json: clips[0]: \"../Outside.json\": expected the path of a file inside the assets folder"},
        {R"({"type": "controller", "clips": ["Bad.json"], "states": [{"name": "Idle"}]})",
         "Bad.json: clips[0]: Bad.json: the file refers to itself"},
        {R"({"type": "controller", "clips": ["Base.json"], "states": [{"name": "Idle"}]})",
         "Bad.json: clips[0]: Base.json: expected a clip file (\"type\": \"clip\")"},
        {R"({"type": "override", "controller": "Loop.json"})",
         "Bad.json: controller: Loop.json: expected a controller file (\"type\": \"controller\")"},
        {R"({"type": "override", "controller": "Base.json", "clips": {"Reload": "Loop.json"}})",
         "Bad.json: clips.Reload: the name of a clip of \"Base.json\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same name for each case, since the messages begin with it and one case has the file
        // list itself as a clip.
        Write("Bad.json", c.text);
        const std::string message = ErrorOf("Bad.json");
        // Compares just the start of the message, as long as the expected text, so the parser's
        // own words after the column stay open. A shorter message is compared whole and fails, as
        // does the empty one of a file that loads.
        EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << message;
    }
}

TEST_F(AnimationFiles, LoadingAFolderFindsABadFileBeforeAnyAnimatorNamesIt) {
    std::filesystem::create_directories(root / "animations/clips");
    Write("animations/Good.json", R"({"type": "controller", "states": [{"name": "Idle"}]})");
    // Lacks the length a clip must have. It lies one folder deeper than Good.json, so finding it
    // takes a walk through the subfolders.
    Write("animations/clips/Broken.json", R"({"type": "clip"})");
    AnimationLibrary library(root);
    try {
        library.LoadFolder("animations");
        FAIL() << "expected an AnimationDataError";
    } catch (const DataError& error) {
        // The whole text is compared here. The path is given from the library's root, not from the
        // folder that was loaded.
        EXPECT_STREQ(error.what(), "animations/clips/Broken.json: length: missing (it is required)");
    }
}

}  // namespace
}  // namespace Engine
