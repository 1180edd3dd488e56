// A scene's root list after many roots leave it: objects kept across loads leave as their scene
// wakes, destroyed roots leave at the end of a frame, an unloading scene empties from the back.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

// Leaves its scene from within its own Awake, so the root list shrinks while the scene is still
// waking its objects.
class Keeper final : public Component {
    RH_COMPONENT(Keeper)
protected:
    void Awake() override { Runtime::Current().DontDestroyOnLoad(GetSceneObject()); }
};

// Joins the names in list order with no separator, so one-letter names show the whole order as one
// word.
std::string Names(const Scene& scene) {
    std::string names;
    for (const auto& root : scene.GetRoots()) names += root->GetName();
    return names;
}

}  // namespace

TEST(SceneRoots, ObjectsKeptAcrossLoadsLeaveTheirSceneInOrder) {
    Runtime rt;
    Scene& scene = rt.CreateSceneNow(4, [](Scene& s) {
        for (const char* name : {"a", "B", "c", "D", "e", "F"}) {
            SceneObject* root = s.CreateRoot(name);
            // Capitals mark the roots to keep: B, D and F leave, while a, c and e stay.
            if (std::isupper(name[0])) root->AddComponent<Keeper>();
        }
    });
    EXPECT_EQ(Names(scene), "ace");
    // c moved up from index 2 when B left, and the search by name has to agree with the list.
    EXPECT_EQ(scene.Find("c"), scene.GetRoots()[1].get());
    EXPECT_EQ(scene.Find("B"), nullptr);

    std::string kept;
    rt.ForEachRoot([&](SceneObject& root) {
        if (root.GetScene() != &scene) kept += root.GetName();
    });
    EXPECT_EQ(kept, "BDF");

    rt.LoadScene(5);
    rt.Step(0.01);
    kept.clear();
    rt.ForEachRoot([&](SceneObject& root) { kept += root.GetName(); });
    EXPECT_EQ(kept, "BDF") << "the survivors alone";
}

TEST(SceneRoots, ReleasesAfterAReorderAndDestroysKeepTheRestInOrder) {
    Runtime rt;
    Scene& scene = rt.CreateSceneNow(4, [](Scene& s) {
        for (const char* name : {"a", "b", "c", "d", "e"}) s.CreateRoot(name);
    });
    scene.Find("e")->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Names(scene), "eabcd");
    // b leaves the list at once, while e and c leave it when the step ends the frame.
    rt.DontDestroyOnLoad(*scene.Find("b"));
    rt.Destroy(*scene.Find("e"));
    rt.Destroy(*scene.Find("c"));
    rt.Step(0.01);
    EXPECT_EQ(Names(scene), "ad");
    // d stood at index 4 in "eabcd" and is at 1 now that e, b and c are gone.
    EXPECT_EQ(scene.Find("d")->GetTransform().GetSiblingIndex(), 1);
    scene.CreateRoot("f");
    rt.DontDestroyOnLoad(*scene.Find("a"));
    EXPECT_EQ(Names(scene), "df");
}
