/*
 * Drives a Runtime frame by frame and reads the order of lifecycle calls from the journal that
 * Probe components write into. Scenes made with CreateSceneNow are awake when the call returns;
 * Step then runs starts and updates and, at the frame's end, frees what was destroyed. The journal
 * is shared by the whole process, so the fixture clears it before each test, and some tests clear
 * it again to look at one stage alone. Resurrector and Spawner change the scene from inside a
 * lifecycle call.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Runtime.h"

using namespace Engine;
using Probes::Journal;
using Probes::Probe;

namespace {
// Sets the label after AddComponent returns. In a scene builder that is early enough for the wake
// lines, because the scene wakes its objects only after the builder has filled it.
Probe* AddProbe(SceneObject& o, const std::string& label) {
    auto* p = o.AddComponent<Probe>();
    p->label = label;
    return p;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Runtime rt;
};
}  // namespace

TEST_F(Lifecycle, SceneWakesEverythingBeforeAnyStartAndRunsStartBeforeUpdate) {
    Probe* a = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        a = AddProbe(*s.CreateRoot("A"), "a");
        AddProbe(*s.CreateRoot("B"), "b");
    });
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    rt.Step(1.0 / 60);
    // Four wake lines and two starts; an update writes no line and only raises its counter.
    EXPECT_EQ(Journal().size(), 6u);
    EXPECT_EQ(Journal()[4], "a.Start");
    EXPECT_EQ(Journal()[5], "b.Start");
    // The update came in the same frame as the start, not one frame later.
    EXPECT_EQ(a->updates, 1);
}

TEST_F(Lifecycle, ExecutionOrderRunsEarlierClassesFirstThenFileOrder) {
    rt.CreateSceneNow(4, [&](Scene& s) {
        AddProbe(*s.CreateRoot("A"), "a");
        auto* early = s.CreateRoot("B")->AddComponent<Probes::EarlyProbe>();
        early->label = "early";
        AddProbe(*s.CreateRoot("C"), "c");
    });
    // Each probe writes Awake and then OnEnable, so the even entries are the wakes. The early
    // probe was created second but has order -100; a and c share one order and keep the order they
    // were created in.
    EXPECT_EQ(Journal()[0], "early.Awake");
    EXPECT_EQ(Journal()[2], "a.Awake");
    EXPECT_EQ(Journal()[4], "c.Awake");
}

TEST_F(Lifecycle, ActivationFollowsTheHierarchy) {
    SceneObject *parent = nullptr, *child = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        parent = s.CreateRoot("Parent");
        child = parent->CreateChild("Child");
        // The child's own flag is on, so it is the parent's alone that keeps it asleep below.
        child->SetActive(true);
        parent->SetActive(false);
        AddProbe(*child, "child");
    });
    EXPECT_TRUE(Journal().empty()) << "an inactive parent keeps its children asleep";
    EXPECT_FALSE(child->IsActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Journal().back(), "child.OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(Journal().back(), "child.OnEnable") << "wake runs once only";
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "child.Awake"), 1);
}

TEST_F(Lifecycle, DisabledComponentWakesButNeitherEnablesNorStarts) {
    Probe* p = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        p = AddProbe(*s.CreateRoot("A"), "p");
        // Switched off before the scene wakes, so the first step finds a component that is awake
        // but not enabled.
        p->SetEnabled(false);
    });
    rt.Step(0.1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake"}));
    // OnEnable and Start were held back, not lost: both follow once the component is switched on.
    p->SetEnabled(true);
    rt.Step(0.1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndThenTestsAsAbsent) {
    SceneObject* root = nullptr;
    Probe* child = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        root = s.CreateRoot("Root");
        AddProbe(*root, "root");
        child = AddProbe(*root->CreateChild("Child"), "child");
    });
    rt.Step(0.1);
    // A Ref tests as empty once its object is gone, whereas the raw pointers root and child would
    // dangle after the next step.
    Ref<SceneObject> rootRef = root;
    Ref<Probe> childRef = child;
    // Drops the wake and start lines, so that the journal shows the teardown alone.
    Journal().clear();
    rt.Destroy(*root);
    EXPECT_TRUE(rootRef) << "alive until the frame ends";
    rt.Step(0.1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_TRUE(rootRef == nullptr);
    // Teardown takes two passes, parent before child in each: the whole tree is disabled before
    // the first OnDestroy runs.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
}

TEST_F(Lifecycle, CloneCopiesFieldsRemapsInnerReferencesAndWakesAtOnce) {
    SceneObject *outside = nullptr, *templ = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        outside = s.CreateRoot("Outside");
        templ = s.CreateRoot("Template");
        auto* head = AddProbe(*templ, "head");
        auto* tail = AddProbe(*templ->CreateChild("Tail"), "tail");
        head->value = 7;
        head->numbers = {1, 2, 3};
        // peer and the tail's target point inside the tree to be cloned and have to be remapped;
        // the head's target points outside it and has to stay as it is.
        head->peer = tail;
        head->target = outside;
        tail->target = templ;
    });
    Journal().clear();
    // Given a component, this clones its whole object with the children and returns the matching
    // component of the copy.
    auto* cloneHead = rt.Instantiate(*templ->GetComponent<Probe>());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"head.Awake", "head.OnEnable", "tail.Awake", "tail.OnEnable"}))
        << "an active clone wakes inside the clone call";
    ASSERT_NE(cloneHead, templ->GetComponent<Probe>());
    EXPECT_EQ(cloneHead->value, 7);
    EXPECT_EQ(cloneHead->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cloneHead->target.Get(), outside) << "outside references keep their target";
    // Reaches the clone's tail through the hierarchy rather than through peer, so that peer can be
    // compared with it.
    auto* cloneTail = cloneHead->GetSceneObject().GetTransform().GetChild(0)->GetSceneObject().GetComponent<Probe>();
    EXPECT_EQ(cloneHead->peer.Get(), cloneTail) << "inner references point into the clone";
    EXPECT_EQ(cloneTail->target.Get(), &cloneHead->GetSceneObject());
}

TEST_F(Lifecycle, SingleLoadUnloadsOtherScenesButKeepsSurvivors) {
    // Serves whatever index is loaded below with one object, whose label tells the scene it came
    // from.
    rt.SetSceneSource([](int index, Scene& s) {
        AddProbe(*s.CreateRoot("Obj"), "s" + std::to_string(index));
    });
    rt.LoadScene(1);
    EXPECT_TRUE(rt.GetLoadedScenes().empty()) << "loads complete at the start of the next frame";
    rt.Step(0.1);
    ASSERT_EQ(rt.GetActiveScene()->GetBuildIndex(), 1);
    SceneObject* survivor = rt.GetActiveScene()->Find("Obj");
    // Takes the object out of the reach of the single loads below, which unload the scene it was
    // made in.
    rt.DontDestroyOnLoad(*survivor);
    Ref<SceneObject> survivorRef = survivor;
    // Both loads are carried out in the next step, in the order asked for: the single one drops
    // scene 1 and opens 4, then the additive one puts 3 beside it. That makes two loaded scenes;
    // the survivor's home is not counted among them.
    rt.LoadScene(4);
    rt.LoadScene(3, LoadMode::Additive);
    rt.Step(0.1);
    EXPECT_TRUE(survivorRef);
    ASSERT_EQ(rt.GetLoadedScenes().size(), 2u);
    EXPECT_EQ(rt.GetActiveScene()->GetBuildIndex(), 4) << "additive loads do not change the active scene";
    // A record of openings, not of what is loaded: scene 1 is still in it after its unload.
    EXPECT_EQ(rt.GetScenesOpened(), (std::vector<int>{1, 4, 3}));
    Ref<SceneObject> inFour = rt.GetActiveScene()->Find("Obj");
    rt.LoadScene(1);
    rt.Step(0.1);
    EXPECT_FALSE(inFour) << "a single load unloads the scenes before it";
    EXPECT_TRUE(survivorRef);
}

TEST_F(Lifecycle, TimeScaleZeroFreezesScaledTimeOnly) {
    rt.GetClock().timeScale = 0;
    rt.Step(0.5);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f) << "real frame time is clamped to a third of a second";
    // Reaches the same clock as rt.GetClock(), so a step of 0.1 gives a scaled delta of 0.2.
    Time::SetTimeScale(2);
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
    // The frame with time frozen counts as well.
    EXPECT_EQ(Time::FrameCount(), 2);
}

namespace {
// Switches a hidden child on from its root's destroy hook, as careless game code might.
class Resurrector final : public Component {
    RH_COMPONENT(Resurrector)
public:
    // OnDestroy follows this without a null check, so whoever adds the component must set it.
    SceneObject* hidden = nullptr;

protected:
    // The hidden object sits under the same root, so it is switched on while its own tree is going
    // away.
    void OnDestroy() override { hidden->SetActive(true); }
};
}  // namespace

TEST_F(Lifecycle, SomethingSwitchedOnInADyingTreeNeverWakes) {
    for (bool byUnload : {false, true}) {
        Journal().clear();
        SceneObject* root = nullptr;
        // Opens scenes with nothing in them, so the load in the unload round brings no object that
        // could write to the journal.
        rt.SetSceneSource([](int, Scene&) {});
        rt.CreateSceneNow(4, [&](Scene& s) {
            root = s.CreateRoot("Root");
            auto* resurrector = root->AddComponent<Resurrector>();
            resurrector->hidden = root->CreateChild("Hidden");
            resurrector->hidden->SetActive(false);
            AddProbe(*resurrector->hidden, "hidden");
        });
        if (byUnload)
            rt.LoadScene(4);
        else
            rt.Destroy(*root);
        // Carries out the load or the destroy, and the OnDestroy hook with it.
        rt.Step(0.1);
        rt.Step(0.1);  // a freed component left in the update list would be called here
        // The hidden probe was inactive from the start and has never woken, so a single line of
        // any sort means that it woke in the dying tree.
        EXPECT_TRUE(Journal().empty()) << (byUnload ? "unload" : "destroy");
    }
}

namespace {
// In its first update makes three objects and destroys the middle one in the same frame, so
// that frame's end frees it before any of the three has started.
class Spawner final : public Component {
    RH_COMPONENT(Spawner)
protected:
    void Update() override {
        // Spawns once only; otherwise each later frame would add three more objects and their
        // starts.
        if (_done) return;
        _done = true;
        Runtime& rt = Runtime::Current();
        AddProbe(*rt.CreateObject("A"), "a");
        Probe* doomed = AddProbe(*rt.CreateObject("D"), "d");
        // Created last, yet due to start first by its order of -100, so creation order alone
        // cannot pass this test.
        rt.CreateObject("G")->AddComponent<Probes::EarlyProbe>()->label = "early";
        // Hands over the component, not the object that carries it.
        rt.Destroy(*doomed);
    }

private:
    bool _done = false;
};
}  // namespace

TEST_F(Lifecycle, StartsKeepTheirExecutionOrderWhenOneDiesBeforeItsStart) {
    rt.CreateSceneNow(4, [&](Scene& s) { s.CreateRoot("Spawner")->AddComponent<Spawner>(); });
    // This step runs the spawner's update and frees d at its end; the next one runs the starts
    // that are left.
    rt.Step(0.1);
    rt.Step(0.1);
    std::vector<std::string> starts;
    for (const std::string& line : Journal())
        if (line.ends_with(".Start")) starts.push_back(line);
    EXPECT_EQ(starts, (std::vector<std::string>{"early.Start", "a.Start"}));
}
