/*
 * Checks how input scripts, with one JSON object per line, are refused or loaded. Parse takes text
 * and Load takes a path; both report faults as an InputScriptError that carries a line number.
 * Whether an axis exists is checked later, when ScriptedInput is built with the project's axes. A
 * table of bad lines drives the first test, and the last one loads a good file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "InputTestSupport.h"
#include "engine/input/InputScript.h"

namespace {

using namespace InputTesting;

// A script, the line its error must name, counted from 1 with blank lines included, and a fragment
// its message must contain.
struct BadScript {
    std::string text;
    int line;
    const char* says;
};

// A good first line, then the line at fault, so every error must name the right line.
const std::string kGood = R"({"frame": 1, "touches": [{"id": 0, "x": 1, "y": 1}]})"
                          "\n";

TEST(InputScriptErrors, ABadLineNamesTheFileTheLineAndTheFault) {
    const BadScript cases[] = {
        {kGood + "{\"frame\": 2,}", 2, "malformed JSON at line 1, column 13"},
        {kGood + R"({"frame": 2, "axes": {"Horizontal": 1e999}})", 2, "number overflow"},
        {kGood + std::string(50000, '[') + std::string(50000, ']'), 2, "nested deeper than 512 levels"},
        {kGood + "[1, 2]", 2, "expected an object"},
        {kGood + R"({"touches": []})", 2, "missing \"frame\""},
        {kGood + R"({"frame": 0})", 2, "must be 1 or more"},
        {kGood + R"({"frame": 1.5})", 2, "whole number"},
        {kGood + "\n\n" + R"({"frame": 1})", 4, "frame 1 is not after frame 1"},
        {kGood + R"({"frame": 2, "touch": []})", 2, "unknown field \"touch\""},
        {kGood + R"({"frame": 2, "touches": [{"id": 0, "x": 1, "y": 1, "phase": "Pressed"}]})", 2,
         "unknown touch phase"},
        {kGood + R"({"frame": 2, "touches": [{"id": 0, "x": "1", "y": 1}]})", 2, "\"x\" must be a number"},
        {kGood + R"({"frame": 2, "touches": [{"id": 0, "y": 1}]})", 2, "missing \"x\""},
        {kGood + R"({"frame": 2, "touches": [{"id": 0, "x": 1, "y": 1, "phase": "Began"}]})", 2,
         "touch 0 began but is already down"},
        {kGood + R"({"frame": 2, "touches": [{"id": 4, "x": 1, "y": 1, "phase": "Moved"}]})", 2,
         "touch 4 is Moved but is not down"},
        {kGood + R"({"frame": 2, "touches": [{"id": 0, "x": 5, "y": 1, "phase": "Stationary"}]})", 2,
         "Stationary but went from (1, 1) to (5, 1)"},
        {kGood + R"({"frame": 2, "touches": [{"id": 0, "x": 1, "y": 1}, {"id": 0, "x": 2, "y": 1}]})", 2,
         "touch 0 is given twice"},
        {kGood + R"({"frame": 2, "touches": [{"id": 0, "x": 1, "y": 1, "dx": 1}]})", 2, "both \"dx\" and \"dy\""},
        {kGood + R"({"frame": 2, "taps": [[1]]})", 2, "a tap must be [x, y]"},
        {kGood + R"({"frame": 2, "keys": ["Space"]})", 2, "unknown key \"Space\""},
        {kGood + R"({"frame": 2, "axes": {"Horizontal": 2}})", 2, "from -1 to 1"},
        {kGood + R"({"frame": 2, "screen": [0, 960]})", 2, "screen width must be 1 or more"},
        {kGood + R"({"frame": 2, "wheel": {"x": 1, "y": 1, "notches": 1}})", 2, "the wheel turns while touch 0 is down"},
        {R"({"frame": 2, "wheel": {"x": 1, "notches": 1}})", 1, "the wheel is missing \"y\""},
        {R"({"frame": 2, "wheel": {"x": 1, "y": 1, "notches": 0}})", 1, "\"notches\" must not be 0"},
        {R"({"frame": 2, "wheel": 3})", 1, "\"wheel\" must be {"},
    };
    for (const BadScript& c : cases) {
        // Prints the script with any failure, since the rows share the same checks.
        SCOPED_TRACE(c.text);
        try {
            Engine::InputScript::Parse(c.text, "bug-report.jsonl");
            ADD_FAILURE() << "no error";
        } catch (const Engine::InputScriptError& error) {
            EXPECT_EQ(error.GetLine(), c.line);
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(message.rfind("bug-report.jsonl:" + std::to_string(c.line) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST(InputScriptErrors, AnAxisTheProjectLacksIsRefusedBeforeTheFirstFrame) {
    Engine::Runtime runtime;
    // Parsing succeeds because Parse is not told which axes the project has; the constructor below
    // is the first to compare them.
    const Engine::InputScript script =
        Engine::InputScript::Parse(kGood + R"({"frame": 2, "axes": {"Vertical": 1}})", "axes.jsonl");
    try {
        Engine::ScriptedInput input(runtime, script, {540, 960}, HorizontalAxis());
        ADD_FAILURE() << "no error";
    } catch (const Engine::InputScriptError& error) {
        EXPECT_STREQ(error.what(), "axes.jsonl:2: axis \"Vertical\" is not set up (the project has: Horizontal)");
    }
    // A constructor that throws must not leave itself registered as the runtime's input server.
    EXPECT_EQ(runtime.GetServer<Engine::InputServer>(), nullptr);
}

TEST(InputScriptErrors, AMissingFileIsNamed) {
    const std::filesystem::path missing = std::filesystem::path(RH_BINARY_DIR) / "no-such-input.jsonl";
    try {
        Engine::InputScript::Load(missing);
        ADD_FAILURE() << "no error";
    } catch (const Engine::InputScriptError& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
        EXPECT_EQ(error.GetLine(), 0);
    }
}

TEST(InputScript, LoadsAFileWithBlankLinesAndWindowsLineEnds) {
    const std::filesystem::path file = std::filesystem::path(RH_BINARY_DIR) / "input-script-test.jsonl";
    {
        // Binary mode writes the line ends exactly as given, where text mode on Windows would add
        // another carriage return. The enclosing block closes the file, and so flushes it, before
        // Load reads it.
        std::ofstream out(file, std::ios::binary);
        out << "{\"frame\": 2, \"keys\": [\"A\"]}\r\n\r\n{\"frame\": 9, \"taps\": [[1, 2]]}\r\n";
    }
    const Engine::InputScript script = Engine::InputScript::Load(file);
    // Removed ahead of the assertions, so that a failed one does not leave the file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(script.GetFrames().size(), 2u);
    EXPECT_EQ(script.GetFrames()[1].frame, 9);
    EXPECT_EQ(script.GetFrames()[1].line, 3);
    EXPECT_EQ(script.GetSourceName(), file.string());
}

}  // namespace
