/*
 * Checks that one manager of a type stays in charge: a duplicate is removed, a manager whose scene
 * is gone gives way to the next, and one marked to survive moves to the root. The instance and the
 * log switches are static, while each test builds its own harness and scene. The last tests cover
 * the messages that the null check and the log helpers write, read back from the lines the harness
 * has kept.
 */
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/LogManager.h"
#include "tests/support/FieldPoke.h"
#include "tests/support/GameHarness.h"

using _Game::Managers::GameManager;
using _Tools::Extensions::ComponentExtensions;
using _Tools::Helpers::DebugUtils;
using _Tools::Managers::LogManager;

TEST(Singleton, TheSecondInstanceWarnsAndItsObjectDisappears) {
    Testing::GameHarness h;
    GameManager *first = nullptr, *second = nullptr;
    h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
        first = s.CreateRoot("A")->AddComponent<GameManager>();
        second = s.CreateRoot("B")->AddComponent<GameManager>();
    });
    // A Ref turns empty when its object is destroyed, whereas the plain pointer would be left
    // dangling and could not be tested.
    Engine::Ref<GameManager> secondRef = second;
    h.Step();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(h.Logged("There's more than one instance of GameManager in the scene!"));
}

TEST(Singleton, ADuplicateLogManagerNeverOverwritesTheSettings) {
    Testing::GameHarness h;
    h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
        s.CreateRoot("A")->AddComponent<LogManager>();
        auto* duplicate = s.CreateRoot("B")->AddComponent<LogManager>();
        // The duplicate, as the scene sets it, would switch warnings off.
        Testing::FieldPoke::Set(*duplicate, "_isWarningEnabled", false);
    });
    // The switch is static and shared, so a duplicate that applied its own settings before being
    // removed would have turned it off for the whole game.
    EXPECT_TRUE(DebugUtils::_IsWarningEnabled);
}

TEST(Singleton, AStaleInstanceIsAbsentAndTheNextSceneReplacesItWithoutAWarning) {
    Testing::GameHarness h;
    // Every load builds a new manager, so the second load below meets the static instance left by
    // the first.
    h.runtime.SetSceneSource([](int, Engine::Scene& s) { s.CreateRoot("GM")->AddComponent<GameManager>(); });
    h.runtime.LoadScene(4);
    h.Step();
    GameManager* old = GameManager::Instance();
    ASSERT_NE(old, nullptr);
    h.runtime.LoadScene(4);
    h.Step();
    // Compared with null and not with old, because the new manager may be allocated at the address
    // of the old one.
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_FALSE(h.Logged("There's more than one instance of GameManager in the scene!"));
}

TEST(Singleton, SurvivingManagerUnderAParentMovesToTheRootFirst) {
    Testing::GameHarness h;
    struct Surviving final : _Tools::Helpers::Singleton<Surviving> {
        RH_COMPONENT(Surviving)
    public:
        // Set in the constructor, so the flag is already there when the object wakes.
        Surviving() { _dontDestroyOnLoad = true; }
    };
    Engine::SceneObject* child = nullptr;
    h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
        child = s.CreateRoot("Parent")->CreateChild("Child");
        child->AddComponent<Surviving>();
    });
    // Only a root object can be carried over to another scene, so the child has to leave its
    // parent first.
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetScene()->GetBuildIndex(), -1) << "it lives in the scene that survives loads";
}

TEST(IsNotNull, ReportsAMissingReferenceByName) {
    Testing::GameHarness h;
    // Without a transform there is no owner to name, so the message is the general one; the second
    // call names the holder.
    EXPECT_FALSE(ComponentExtensions::IsNotNull(nullptr, "GameManager", nullptr));
    EXPECT_TRUE(h.Logged("No instance of GameManager found!"));
    Engine::SceneObject holder("Holder");
    EXPECT_FALSE(ComponentExtensions::IsNotNull(nullptr, "ZombieHealth", &holder.GetTransform()));
    EXPECT_TRUE(h.Logged("No reference of ZombieHealth found in Holder!"));
    // Counting the lines catches any message at all, whatever its wording.
    const std::size_t before = h.lines.size();
    EXPECT_TRUE(ComponentExtensions::IsNotNull(&holder, "SceneObject", nullptr));
    EXPECT_EQ(h.lines.size(), before) << "a live reference composes no message";
}

TEST(DebugUtils, DisabledLevelsSayNothing) {
    Testing::GameHarness h;
    // The switch is static, so turning it on again below also restores it for later tests.
    DebugUtils::UpdateLogStatus(false);
    DebugUtils::Log("hidden");
    DebugUtils::UpdateLogStatus(true);
    DebugUtils::Log("shown");
    DebugUtils::LogError("bad");
    EXPECT_FALSE(h.Logged("hidden"));
    EXPECT_TRUE(h.Logged("shown"));
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(h.lines.empty());
    EXPECT_EQ(h.lines.back().level, Engine::LogLevel::Error);
}
