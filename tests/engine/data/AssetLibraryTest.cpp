// Loading a good assets folder: scene prototypes, prefab templates and instances, references of
// every form, and filling runtime scenes with copies.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/data/AssetLibrary.h"
#include "tests/engine/data/TempAssets.h"
#include "tests/engine/data/TestComponents.h"

namespace Engine {
namespace {

using DataTest::DataMarker;
using DataTest::DataProbe;
using DataTest::Size;

// The constructor fills the folder before a test body runs, and a test may write more files before
// it creates its library. The library is a local of the test, so it is destroyed before the folder
// object.
class AssetLibraryTest : public ::testing::Test {
protected:
    AssetLibraryTest() {
        // Scenes are asked for by their "index" value, not by their place in this list. A layer's
        // number is its place in "layers", so "Zombie" is 1.
        assets.Write("project.json", R"({
          "tags": ["Zombie"], "layers": ["Default", "Zombie"],
          "scenes": [{"index": 4, "file": "scenes/Game.json"}, {"index": 3, "file": "scenes/UI.json"}]})");
        // Covers the reference forms inside a prefab: a path below its own root, a component of
        // another prefab written as file and type, and the prefab's own file.
        assets.Write("prefabs/Zombie.json", R"({"root": {
          "name": "Zombie", "tag": "Zombie", "layer": "Zombie", "scale": [2, 2, 2],
          "components": [{"type": "DataProbe", "_target": "Body", "_pivot": "",
                          "_marker": "prefabs/Bullet.json:DataMarker", "_template": "prefabs/Zombie.json"}],
          "children": [{"name": "Body", "position": [0, 1, 0], "components": [{"type": "DataMarker", "_id": 5}]}]}})");
        assets.Write("prefabs/Bullet.json", R"({"root": {"name": "Bullet", "active": false,
          "components": [{"type": "DataMarker", "_id": 9}]}})");
        // The root of this prefab is itself an instance of another prefab, with a new name and
        // scale.
        assets.Write("prefabs/BigZombie.json",
                     R"({"root": {"prefab": "prefabs/Zombie.json", "name": "BigZombie",
          "scale": [4, 4, 4]}})");
        // Managers comes first but refers to Trains and Spawns, which are listed after it, so
        // references cannot be resolved while objects are read one by one. Spawns is inactive, and
        // its children must be found all the same. Zombie2 spells the prefab's path with "./" and
        // must still reach the same template.
        assets.Write("scenes/Game.json", R"({"objects": [
          {"name": "Managers", "components": [{"type": "DataProbe",
            "_target": "Trains/Small", "_pivot": "Trains/Small/Engine", "_marker": "Trains/Small:DataMarker",
            "_template": "prefabs/Bullet.json", "_tint": [0.5, 0.5, 1], "_size": "Medium",
            "_waves": [{"count": 2, "size": "Large", "spawnPoint": "Spawns/North"},
                       {"count": 4, "delay": 1.5, "spawnPoint": "Spawns/South"}]}]},
          {"name": "Trains", "children": [
            {"name": "Small", "position": [1, 2, 3], "rotation": [0, 90, 0],
             "components": [{"type": "DataMarker", "_id": 1}], "children": [{"name": "Engine"}]}]},
          {"name": "Spawns", "active": false, "children": [{"name": "North"}, {"name": "South"}]},
          {"prefab": "prefabs/Zombie.json", "name": "Zombie1", "position": [5, 0, 0]},
          {"prefab": "prefabs/./Zombie.json", "name": "Zombie2", "active": false}
        ]})");
        assets.Write("scenes/UI.json", R"({"objects": [{"name": "Canvas"}]})");
    }

    DataTest::TempAssets assets;
};

// Keeps the order of the children, so comparing the lists checks the order as well as the names.
std::vector<std::string> ChildNames(const SceneObject& object) {
    std::vector<std::string> names;
    for (const auto& child : object.GetChildren()) names.push_back(child->GetName());
    return names;
}

TEST_F(AssetLibraryTest, APrototypeHoldsTheScenesRootsWithTheirValuesAndReferences) {
    AssetLibrary library(assets.Root());
    // Only read here; FindByPath is simply not const.
    auto& prototype = const_cast<SceneObject&>(library.GetScenePrototype(4));
    // The prototype is one object whose children are the scene's roots, in file order. Paths given
    // to FindByPath therefore begin with a root's name. Prefab instances are listed under the name
    // set by the instance.
    EXPECT_EQ(ChildNames(prototype),
              (std::vector<std::string>{"Managers", "Trains", "Spawns", "Zombie1", "Zombie2"}));
    SceneObject* small = prototype.FindByPath("Trains/Small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
    // The file's yaw of 90 degrees turns forward to +x. The turned vector has length 1, so an x
    // near 1 leaves almost nothing for y and z.
    EXPECT_NEAR((small->GetTransform().GetLocalRotation() * Math::Forward).x, 1, 1e-5);
    EXPECT_FALSE(prototype.FindByPath("Spawns")->IsActiveSelf());

    auto* probe = prototype.FindByPath("Managers")->GetComponent<DataProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->woke) << "a prototype never wakes";
    // The expected target is the object in this same prototype, found by its path.
    EXPECT_EQ(probe->_target.Get(), small);
    EXPECT_EQ(probe->_pivot.Get(), &prototype.FindByPath("Trains/Small/Engine")->GetTransform());
    EXPECT_EQ(probe->_marker.Get(), small->GetComponent<DataMarker>());
    EXPECT_EQ(probe->_template.Get(), &library.GetPrefab("prefabs/Bullet.json"));
    // The file gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(probe->_tint, (Color{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(probe->_size, Size::Medium);
    ASSERT_EQ(probe->_waves.size(), 2u);
    EXPECT_EQ(probe->_waves[0].size, Size::Large);
    // Wave entries are plain list elements, not components, and the references inside them are
    // resolved too, here to children of an inactive object.
    EXPECT_EQ(probe->_waves[0].spawnPoint.Get(), prototype.FindByPath("Spawns/North"));
    EXPECT_EQ(probe->_waves[1].delay, 1.5f);
    EXPECT_EQ(probe->_waves[1].spawnPoint.Get(), prototype.FindByPath("Spawns/South"));
}

TEST_F(AssetLibraryTest, APrefabInstanceIsACopyOfTheTemplateWithItsOverrides) {
    AssetLibrary library(assets.Root());
    // Only read here; FindByPath is simply not const.
    auto& prototype = const_cast<SceneObject&>(library.GetScenePrototype(4));
    // The instance is looked up by its own name, and paths below it are then relative to it, as
    // they are in the prefab file.
    SceneObject& zombie = *prototype.FindByPath("Zombie1");
    EXPECT_EQ(zombie.GetTag(), "Zombie");
    // "Zombie" is the second entry of the project's layers, counted from 0.
    EXPECT_EQ(zombie.GetLayer(), 1);
    EXPECT_EQ(zombie.GetTransform().GetLocalScale(), Vector3(2, 2, 2)) << "kept from the prefab";
    EXPECT_EQ(zombie.GetTransform().GetLocalPosition(), Vector3(5, 0, 0)) << "set by the instance";
    EXPECT_FALSE(prototype.FindByPath("Zombie2")->IsActiveSelf());

    SceneObject* body = zombie.FindByPath("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<DataMarker>()->_id, 5);
    auto* probe = zombie.GetComponent<DataProbe>();
    EXPECT_EQ(probe->_target.Get(), body) << "a reference inside the prefab points inside the instance";
    EXPECT_EQ(probe->_pivot.Get(), &zombie.GetTransform()) << "\"\" is the prefab's root";
    EXPECT_EQ(probe->_template.Get(), &zombie) << "a prefab naming itself names its instance";
    // The bullet is fetched from the library to compare addresses: the instance must refer to this
    // very template's marker and not to a copy.
    SceneObject& bullet = library.GetPrefab("prefabs/Bullet.json");
    EXPECT_EQ(probe->_marker.Get(), bullet.GetComponent<DataMarker>())
        << "a template's component stays the template's";
    EXPECT_FALSE(bullet.IsActiveSelf());
}

TEST_F(AssetLibraryTest, PrefabsAreLoadedOnceAndStayOutOfEveryScene) {
    AssetLibrary library(assets.Root());
    SceneObject& zombie = library.GetPrefab("prefabs/Zombie.json");
    // The two spellings must give one address, so paths are brought to a common form before the
    // lookup. Otherwise the same file would be loaded twice, and references to the two templates
    // would not compare equal.
    EXPECT_EQ(&library.GetPrefab("prefabs/./Zombie.json"), &zombie);
    EXPECT_EQ(zombie.GetScene(), nullptr);
    EXPECT_FALSE(zombie.IsLive());
    // The template's own references are resolved as well, and point inside the template.
    EXPECT_EQ(zombie.GetComponent<DataProbe>()->_target.Get(), zombie.FindByPath("Body"));

    SceneObject& big = library.GetPrefab("prefabs/BigZombie.json");
    EXPECT_EQ(big.GetName(), "BigZombie");
    // The instance's scale replaces the prefab's 2 and does not multiply it, which would give 8.
    EXPECT_EQ(big.GetTransform().GetLocalScale(), Vector3(4, 4, 4));
    // The target is Body below BigZombie, not the one in the Zombie template it was copied from.
    EXPECT_EQ(big.GetComponent<DataProbe>()->_target.Get(), big.FindByPath("Body"));
}

// Loading Ping needs Pong, which needs Ping again. A prefab must be findable before its references
// are resolved, or the two loads would call each other without end.
TEST_F(AssetLibraryTest, PrefabsMayNameEachOtherAsTemplates) {
    assets.Write("prefabs/Ping.json", R"({"root": {"name": "Ping",
      "components": [{"type": "DataProbe", "_template": "prefabs/Pong.json"}]}})");
    assets.Write("prefabs/Pong.json", R"({"root": {"name": "Pong",
      "components": [{"type": "DataProbe", "_template": "prefabs/Ping.json"}]}})");
    AssetLibrary library(assets.Root());
    SceneObject& ping = library.GetPrefab("prefabs/Ping.json");
    SceneObject& pong = library.GetPrefab("prefabs/Pong.json");
    // Each side must hold the very object that the library returns, so neither load may leave
    // behind a second copy of the other.
    EXPECT_EQ(ping.GetComponent<DataProbe>()->_template.Get(), &pong);
    EXPECT_EQ(pong.GetComponent<DataProbe>()->_template.Get(), &ping);
}

TEST_F(AssetLibraryTest, ALoadedSceneIsAWokenCopyOfItsPrototype) {
    AssetLibrary library(assets.Root());
    library.ValidateAllScenes();
    // Declared after the library, so it is destroyed first, and the library behind the scene
    // source outlives it.
    Runtime runtime;
    runtime.SetSceneSource(MakeSceneSource(library));
    runtime.LoadScene(4);
    runtime.Step(1.0 / 60);
    Scene* scene = runtime.GetActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetBuildIndex(), 4);
    // The prototype's five children become the roots themselves; the object that held them is not
    // part of the scene.
    ASSERT_EQ(scene->GetRoots().size(), 5u);
    EXPECT_EQ(scene->GetRoots()[0]->GetName(), "Managers");
    EXPECT_EQ(scene->GetRoots()[4]->GetName(), "Zombie2");

    auto* probe = scene->Find("Managers")->GetComponent<DataProbe>();
    EXPECT_TRUE(probe->woke);
    // The target must be the object in the running scene. A pointer still aimed at the prototype
    // would name an object that never wakes.
    EXPECT_EQ(probe->_target.Get(), scene->Find("Trains/Small")) << "references follow the copy";
    EXPECT_EQ(probe->_waves[1].spawnPoint.Get(), scene->Find("Spawns/South"));
    EXPECT_EQ(probe->_template.Get(), &library.GetPrefab("prefabs/Bullet.json")) << "templates stay shared";
    EXPECT_FALSE(scene->Find("Zombie2")->GetComponent<DataProbe>()->woke) << "an inactive object sleeps";
    EXPECT_TRUE(scene->Find("Zombie1")->GetComponent<DataProbe>()->woke);
    // Holds for prefab instances too: the copy of Zombie1 targets the Body below it in this scene.
    EXPECT_EQ(scene->Find("Zombie1")->GetComponent<DataProbe>()->_target.Get(), scene->Find("Zombie1/Body"));

    const SceneObject& prototype = library.GetScenePrototype(4);
    // Child 0 is Managers. Its copy has woken by now and the original has not, so loading leaves
    // the prototype fit for further copies.
    EXPECT_FALSE(prototype.GetChildren()[0]->GetComponent<DataProbe>()->woke);
    // A Ref tests false once its object is gone, whereas a plain pointer could not be checked
    // after the scene is replaced.
    Ref<SceneObject> first = scene->Find("Trains/Small");
    // Loading the index that is already active still replaces the scene with a new copy.
    runtime.LoadScene(4);
    runtime.Step(1.0 / 60);
    EXPECT_FALSE(first) << "the old copy went with the old scene";
    EXPECT_NE(runtime.GetActiveScene()->Find("Trains/Small"), nullptr);
}

}  // namespace
}  // namespace Engine
