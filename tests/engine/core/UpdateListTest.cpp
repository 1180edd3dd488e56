// The runtime walks, in each per-frame pass, only the components whose class overrides that
// hook. These tests pin down that the lists keep the order and the activation rules of one walk
// over everything: execution order, then the order components started running; enabling,
// disabling and destroying from inside a pass.
#include <gtest/gtest.h>

#include <functional>

#include "Probe.h"
#include "engine/core/Runtime.h"

using namespace Engine;
using Probes::Journal;

namespace {

/// Both hooks: journals them and runs `onUpdate` (if any) from its Update.
class Both : public Component {
    RH_COMPONENT(Both)
public:
    std::string label;
    // Tests set this between frames to change components in the middle of the Update pass.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // The line is written before the callback runs, so a component that disables or destroys
        // others, or itself, still shows its own Update.
        Journal().push_back(label + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
};

// Overrides Start as well, which must not count as a per-frame hook: the expected mask holds
// LateUpdate alone.
class LateOnly final : public Component {
    RH_COMPONENT(LateOnly)
public:
    std::string label;

protected:
    void Start() override { Journal().push_back(label + ".Start"); }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
};

class UpdateOnly final : public Component {
    RH_COMPONENT(UpdateOnly)
public:
    std::string label;

protected:
    void Update() override { Journal().push_back(label + ".Update"); }
};

// Has no label, so tests add it with AddComponent directly and not through Add.
class NoHooks final : public Component {
    RH_COMPONENT(NoHooks)
protected:
    void Start() override {}
};

/// Inherits Both's hooks without declaring its own.
class InheritsBoth final : public Both {
    RH_COMPONENT(InheritsBoth)
};

/// Hides its Update from derived classes, which still run it.
class PrivateUpdate : public Component {
    RH_COMPONENT(PrivateUpdate)
    void Update() override {}
};
// Code in this class may not name PrivateUpdate::Update, yet the virtual call still reaches it.
// The hook must therefore be detected even where access to it is denied.
class BelowPrivateUpdate final : public PrivateUpdate {
    RH_COMPONENT(BelowPrivateUpdate)
};

/// Written without the component macro.
class Unmarked final : public Component {
public:
    // Without the macro the class supplies its own name, and its hooks are reported as both.
    std::string_view GetClassName() const override { return "Unmarked"; }
};

// The label is set only after AddComponent returns, so it is in place for Start and the frame
// passes but not for anything that runs during the add itself. T needs a label member.
template <class T>
T* Add(SceneObject& object, const std::string& label) {
    T* c = object.AddComponent<T>();
    c->label = label;
    return c;
}

class UpdateLists : public ::testing::Test {
protected:
    // The journal is shared by all tests using Probes::Journal, so lines left by an earlier test
    // must go.
    void SetUp() override { Journal().clear(); }
    // Runs a frame and returns its journal.
    std::vector<std::string> Frame() {
        // Clearing first drops whatever was journaled between frames. The return is a copy, so the
        // next call's clear does not touch a result already taken.
        Journal().clear();
        rt.Step(1.0 / 60);
        return Journal();
    }
    using Lines = std::vector<std::string>;
    // GoogleTest builds a new fixture for each test, so no scene carries over from one to the
    // next.
    Runtime rt;
};

}  // namespace

TEST(FrameHooks, TheComponentMacroTellsWhichHooksAClassOverrides) {
    // The mask is asked of bare instances that belong to no SceneObject, so it depends on the
    // class alone.
    EXPECT_EQ(Both().GetFrameHooks(), kAllFrameHooks);
    EXPECT_EQ(LateOnly().GetFrameHooks(), kLateUpdateHook);
    EXPECT_EQ(UpdateOnly().GetFrameHooks(), kUpdateHook);
    EXPECT_EQ(NoHooks().GetFrameHooks(), kNoFrameHooks);
    EXPECT_EQ(InheritsBoth().GetFrameHooks(), kAllFrameHooks);
    EXPECT_EQ(BelowPrivateUpdate().GetFrameHooks(), kUpdateHook);
    EXPECT_EQ(Unmarked().GetFrameHooks(), kAllFrameHooks) << "without the macro, both passes";
}

TEST_F(UpdateLists, EachPassRunsItsOwnComponentsInFileOrder) {
    rt.CreateSceneNow(4, [&](Scene& s) {
        Add<Both>(*s.CreateRoot("A"), "a");
        Add<LateOnly>(*s.CreateRoot("B"), "b");
        Add<UpdateOnly>(*s.CreateRoot("C"), "c");
        s.CreateRoot("D")->AddComponent<NoHooks>();
        Add<Both>(*s.CreateRoot("E"), "e");
    });
    // Start runs ahead of the whole Update pass, which is why "b.Start" comes before "a.Update"
    // although A was created first. D adds no line, and the second frame has no Start.
    EXPECT_EQ(Frame(), (Lines{"b.Start", "a.Update", "c.Update", "e.Update", "a.LateUpdate", "b.LateUpdate",
                              "e.LateUpdate"}));
    EXPECT_EQ(Frame(),
              (Lines{"a.Update", "c.Update", "e.Update", "a.LateUpdate", "b.LateUpdate", "e.LateUpdate"}));
}

TEST_F(UpdateLists, AComponentReEnabledLaterRunsAfterTheOthersOfItsOrder) {
    LateOnly* first = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        first = Add<LateOnly>(*s.CreateRoot("A"), "a");
        Add<LateOnly>(*s.CreateRoot("B"), "b");
    });
    // This frame uses up the Start lines, leaving only pass lines in the journals compared below.
    Frame();
    first->SetEnabled(false);
    EXPECT_EQ(Frame(), (Lines{"b.LateUpdate"}));
    // Enabling again does not give back the old place: a goes behind b, and its Start does not run
    // a second time.
    first->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"b.LateUpdate", "a.LateUpdate"}));
}

TEST_F(UpdateLists, DisablingFromAnUpdateStopsBothPassesThisFrame) {
    Both* a = nullptr;
    Both* b = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        a = Add<Both>(*s.CreateRoot("A"), "a");
        b = Add<Both>(*s.CreateRoot("B"), "b");
    });
    Frame();
    // A was created first, so b is disabled before its turn in the same Update pass. The callback
    // stays set, and in the following frame it disables b again with no further effect.
    a->onUpdate = [&] { b->SetEnabled(false); };
    EXPECT_EQ(Frame(), (Lines{"a.Update", "a.LateUpdate"}));
    EXPECT_EQ(Frame(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(UpdateLists, EnablingFromAnUpdateJoinsTheLatePassNowAndTheUpdatePassNextFrame) {
    Both* a = nullptr;
    Both* b = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        // B is created first on purpose: it starts ahead of a, so the last check can show that
        // enabling it again moved it behind a.
        b = Add<Both>(*s.CreateRoot("B"), "b");
        a = Add<Both>(*s.CreateRoot("A"), "a");
    });
    Frame();
    b->SetEnabled(false);
    EXPECT_EQ(Frame(), (Lines{"a.Update", "a.LateUpdate"}));
    a->onUpdate = [&] {
        b->SetEnabled(true);
        a->onUpdate = nullptr;
    };
    // The running Update pass does not pick up b, but the LateUpdate pass that follows does.
    EXPECT_EQ(Frame(), (Lines{"a.Update", "a.LateUpdate", "b.LateUpdate"}));
    EXPECT_EQ(Frame(), (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(UpdateLists, ComponentsAddedFromAnUpdateStartNextFrame) {
    Both* a = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) { a = Add<Both>(*s.CreateRoot("A"), "a"); });
    Frame();
    // The callback clears itself so that only one component is added, however many frames follow.
    a->onUpdate = [&] {
        Add<LateOnly>(a->GetSceneObject(), "late");
        a->onUpdate = nullptr;
    };
    // Unlike a re-enabled component, a new one misses this frame's LateUpdate too, because its
    // Start has not run yet.
    EXPECT_EQ(Frame(), (Lines{"a.Update", "a.LateUpdate"}));
    EXPECT_EQ(Frame(), (Lines{"late.Start", "a.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(UpdateLists, DestroyingFromAnUpdateEndsThePassesAfterThisFrame) {
    Both* a = nullptr;
    Both* b = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        a = Add<Both>(*s.CreateRoot("A"), "a");
        b = Add<Both>(*s.CreateRoot("B"), "b");
        Add<LateOnly>(*s.CreateRoot("C"), "c");
    });
    Frame();
    // A destroys b, whose turn is still to come, and then its own object while its Update is
    // running. Both still finish Update and LateUpdate in this frame, and c alone is left in the
    // next.
    a->onUpdate = [&] {
        rt.Destroy(b->GetSceneObject());
        rt.Destroy(a->GetSceneObject());
    };
    EXPECT_EQ(Frame(), (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}))
        << "destroys wait for the end of the frame";
    EXPECT_EQ(Frame(), (Lines{"c.LateUpdate"}));
}
