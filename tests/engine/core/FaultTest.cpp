/*
 * Holds the fault entry points to a table of expected policies: each kind is met through its own
 * call, and the log lines and per-kind counts it leaves are compared with its row. LineSink and
 * FaultCounter both observe only while they live, so a test builds them before it meets a fault. A
 * kind that stops the program is met in a death test instead, and what a development-only kind
 * should leave depends on kDevelopmentBuild. The last test reaches the same counters through a
 * FaultStream.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fault.h"
#include "engine/core/FaultStream.h"

using namespace Engine;

namespace {

struct Line {
    LogLevel level;
    std::string text;
};

// Every line written while it lives.
class LineSink {
public:
    // The callback holds this, and it copies the view into a string because the text behind it
    // need not outlive the call.
    LineSink()
        : _id(LogSinks::Add([this](LogLevel level, std::string_view text) {
              lines.push_back({level, std::string(text)});
          })) {}
    // Ends the registration while lines still exists; a callback left behind would push into a
    // dead vector.
    ~LineSink() { LogSinks::Remove(_id); }
    std::vector<Line> lines;

private:
    int _id;
};

// Meets one fault of `kind` through its entry point.
void Meet(FaultKind kind, std::string_view message) {
    switch (kind) {
        case FaultKind::Scene:
            Fault::Scene(message);
            break;
        case FaultKind::Player:
            Fault::Player(message);
            break;
        case FaultKind::Code:
            // A code fault has no call of its own: it is a check whose condition is false.
            Fault::Check(false, message);
            break;
    }
}

struct KindCase {
    FaultKind kind;
    const char* name;
    bool counted;
    bool developmentOnly;
    bool playerMessage;
    bool stops;
};

// The policy, as ARCHITECTURE.md and the README tell it.
const KindCase kKinds[] = {
    // kind               name      counted  development-only  player message  stops
    {FaultKind::Scene, "scene", true, true, false, false},
    {FaultKind::Player, "player", true, false, true, false},
    {FaultKind::Code, "code", false, true, false, true},
};

}  // namespace

TEST(Fault, EachKindDoesWhatThePolicySays) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        const FaultPolicy policy = PolicyOf(c.kind);
        EXPECT_EQ(policy.name, c.name);
        EXPECT_EQ(policy.counted, c.counted);
        EXPECT_EQ(policy.developmentOnly, c.developmentOnly);
        EXPECT_EQ(policy.playerMessage, c.playerMessage);
        EXPECT_EQ(policy.stops, c.stops);

        // A development-only kind is acted on only in a development build. The code kind dies
        // there; elsewhere it goes on below and must leave no line and no count.
        const bool looked = !c.developmentOnly || kDevelopmentBuild;
        if (c.stops && looked) {
            // The statement runs in a child process, so a sink or counter built here would see
            // nothing of it; the text is matched against what the child writes to stderr.
            EXPECT_DEATH(Meet(c.kind, "the rule broke"), "the rule broke");
            continue;
        }
        LineSink sink;
        FaultCounter counter;
        Meet(c.kind, "the piece is missing");
        // Groups as (counted && looked) ? 1 : 0, so a scene fault counts 1 in a development build
        // and 0 elsewhere.
        EXPECT_EQ(counter.Count(c.kind), c.counted && looked ? 1 : 0);
        for (const KindCase& other : kKinds) {
            if (other.kind != c.kind) {
                EXPECT_EQ(counter.Count(other.kind), 0) << other.name;
            }
        }
        ASSERT_EQ(sink.lines.size(), looked ? 1u : 0u);
        // The terminal prints warnings and errors: a player message is always one of them.
        if (looked) {
            EXPECT_NE(sink.lines[0].level, LogLevel::Log);
            EXPECT_EQ(sink.lines[0].text, "the piece is missing");
        }
    }
}

TEST(Fault, ACheckThatHoldsSaysNothingAndAnswersTrue) {
    LineSink sink;
    EXPECT_TRUE(Fault::Check(true, "never said"));
    EXPECT_TRUE(sink.lines.empty());
}

TEST(Fault, ASceneFaultKeepsTheLevelItIsSaidAtAndCountersCountOnlyWhileTheyLive) {
    LineSink sink;
    FaultCounter outer;
    {
        FaultCounter inner;
        Fault::Scene("partly usable", LogLevel::Warning);
        EXPECT_EQ(inner.Count(FaultKind::Scene), kDevelopmentBuild ? 1 : 0);
    }
    Fault::Player("the save refused a write", LogLevel::Error);
    EXPECT_EQ(outer.Count(FaultKind::Scene), kDevelopmentBuild ? 1 : 0);
    EXPECT_EQ(outer.Count(FaultKind::Player), 1);
    ASSERT_FALSE(sink.lines.empty());
    // The player's line is last in every build. The scene's line stands before it only in a
    // development build, so front() is tested only there.
    EXPECT_EQ(sink.lines.back().level, LogLevel::Error);
    if (kDevelopmentBuild) {
        EXPECT_EQ(sink.lines.front().level, LogLevel::Warning);
    }
}

TEST(Fault, AServerStreamMeetsEachLineAsOneFaultOfItsKind) {
    LineSink sink;
    FaultCounter counter;
    FaultStream save(FaultKind::Player);
    // Only the first newline ends a fault here; the second text, its 7 included, waits in the
    // stream until its own newline comes.
    save << "Store: key \"Cash\" holds text; it reads its default\n"
         << "Store: skipped the row of key " << 7;
    EXPECT_EQ(counter.Count(FaultKind::Player), 1) << "a line counts once it ends";
    save << '\n';
    EXPECT_EQ(counter.Count(FaultKind::Player), 2);
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0].text, "Store: key \"Cash\" holds text; it reads its default");
    EXPECT_EQ(sink.lines[1].text, "Store: skipped the row of key 7");
    EXPECT_EQ(sink.lines[1].level, LogLevel::Warning);
    EXPECT_EQ(counter.Count(FaultKind::Scene), 0);
}
