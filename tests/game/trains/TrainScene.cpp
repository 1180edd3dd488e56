/*
 * Builds a small playable scene in code and gives the tests handles to drive and inspect it. The
 * constructor clears process-wide state, writes the tutorial status and makes the prefabs; a test
 * may then store saved values before `Build` creates the objects, subscribes the recorders and
 * runs the frame that loads the game. Objects are wired by path through JSON, as `Configure`
 * resolves names against the prefab table and the scene under construction. The lookups by
 * category work only after `Build`, since they search the scene it made.
 */
#include "tests/game/trains/TrainScene.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Trail.h"
#include "engine/path/Path.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/player/PlayerScore.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/effects/EffectPools.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadManager.h"
#include "game/flow/Inventory.h"
#include "game/trains/LargeTrainEnginePool.h"
#include "game/trains/LargeTrainPartPool.h"
#include "game/trains/MediumTrainEnginePool.h"
#include "game/trains/MediumTrainPartPool.h"
#include "game/trains/SmallTrainEnginePool.h"
#include "game/trains/SmallTrainPartPool.h"
#include "game/trains/SuperLargeTrainEnginePool.h"
#include "game/trains/SuperLargeTrainPartPool.h"
#include "game/toolkit/VibrationUtils.h"
#include "game/trains/TrackManager.h"
#include "game/trains/TrainLinker.h"
#include "game/trains/TrainLoadManager.h"
#include "game/trains/TrainMergeManager.h"
#include "game/trains/TrainPartCollision.h"
#include "game/trains/TrainPartManager.h"
#include "game/trains/TrainSpawnManager.h"
#include "game/trains/TrainTrackFollower.h"
#include "game/flow/UIManager.h"

namespace TrainTests {

namespace M = _Game::Managers;
namespace P = _Game::Pools::Train;
namespace T = _Game::Train;

// Values a test wants the game to load belong between this constructor and `Build`: earlier ones
// cannot exist, later ones miss the load.
TrainScene::TrainScene(TrainSceneOptions options) : _options(options) {
    // Both caches live for the process; every test is a fresh run.
    _Game::Persistent::Inventory::ClearInventory();
    _Tools::Helpers::VibrationUtils::ResetForNewProcess();
    // The runtime receives the address of the world held in `physics`, so that member must stay
    // filled and in place while the scene runs. Tests that do not ask for physics run without a
    // physics world.
    if (_options.physics) {
        physics.emplace(game.runtime);
        game.runtime.SetServer<Engine::PhysicsWorld>(&*physics);
    }
    game.store->SetInt("TutorialStatus", _options.tutorialStatus);
    MakePrefabs();
}

TrainScene::~TrainScene() = default;

// Sets the fields named in `json` on a component that already exists and leaves the others as they
// are, which is how tests change a single limit or default after `Build`. Values that name scene
// objects need `_references.scene`, which is set only while `BuildObjects` wires the scene, so
// later calls can pass plain values only. Malformed JSON throws from `parse`.
void TrainScene::Configure(Engine::Component& component, std::string_view json) {
    const nlohmann::json data = nlohmann::json::parse(json);
    Engine::ReadComponentFields(
        component, data,
        {"test scene", component.GetSceneObject().GetPath(), std::string(component.GetClassName())},
        &_references);
}

// Makes the least a train part needs, named after its class so that the prefab key can be formed
// from the category name. The list owns the prefab, and the returned pointer stays valid when the
// list grows, because only the owning pointers move.
template <class Part>
static Engine::SceneObject* MakePartPrefab(std::vector<std::unique_ptr<Engine::SceneObject>>& prefabs,
                                           bool physics) {
    auto root = std::make_unique<Engine::SceneObject>(std::string(Part::StaticClassName()));
    root->AddComponent<Part>();
    root->AddComponent<T::TrainTrackFollower>();
    if (physics) {
        // Kinematic, so that forces do not move the part and its place on the track stays with the
        // follower.
        root->AddComponent<Engine::PhysicsBody>()->SetKinematic(true);
        auto* collider = root->AddComponent<Engine::Collider>();
        collider->SetSize({1, 1, 2});
        // A trigger reports the overlap without pushing, so a train passes through what it hits.
        collider->SetTrigger(true);
        root->AddComponent<T::TrainPartCollision>();
    }
    // The order of the two children is relied on: the tests read "Structure" as child 0 and
    // `TrailsShown` reads "Trail" as child 1.
    root->CreateChild("Structure");
    root->CreateChild("Trail")->AddComponent<Engine::Trail>();
    prefabs.push_back(std::move(root));
    return prefabs.back().get();
}

void TrainScene::MakePrefabs() {
    // The key is the one the JSON in `BuildObjects` uses, for instance "prefabs/SmallTrainEngine".
    auto add = [&](Engine::SceneObject* prefab) {
        _references.prefabs["prefabs/" + prefab->GetName()] = prefab;
    };
    add(MakePartPrefab<T::SmallTrainEngine>(_prefabs, _options.physics));
    add(MakePartPrefab<T::SmallTrainPart>(_prefabs, _options.physics));
    add(MakePartPrefab<T::MediumTrainEngine>(_prefabs, _options.physics));
    add(MakePartPrefab<T::MediumTrainPart>(_prefabs, _options.physics));
    add(MakePartPrefab<T::LargeTrainEngine>(_prefabs, _options.physics));
    add(MakePartPrefab<T::LargeTrainPart>(_prefabs, _options.physics));
    add(MakePartPrefab<T::SuperLargeTrainEngine>(_prefabs, _options.physics));
    add(MakePartPrefab<T::SuperLargeTrainPart>(_prefabs, _options.physics));
    auto poof = std::make_unique<Engine::SceneObject>("PoofEffect");
    poof->AddComponent<Engine::ParticleSystem>();
    poof->AddComponent<_Game::Effects::PoofEffect>();
    _prefabs.push_back(std::move(poof));
    // Read back from the list because `poof` is empty after the move.
    add(_prefabs.back().get());
}

/// A child of `parent` named after its one component, a `C`.
template <class C>
static C* AddChildWith(Engine::SceneObject& parent) {
    // The name becomes part of the path, so tests can find the merge manager at
    // "Managers/TrainMergeManager".
    return parent.CreateChild(std::string(C::StaticClassName()))->template AddComponent<C>();
}

// Works in two passes: first every object and component is created, then the fields are
// configured. The fields refer to each other by path, Small's linker to the Medium train for
// example, so a single pass would look for objects that do not exist yet.
void TrainScene::BuildObjects(Engine::Scene& s) {
    Engine::SceneObject& managers = *s.CreateRoot("Managers");
    AddChildWith<M::GameManager>(managers);
    AddChildWith<M::LoadManager>(managers);
    AddChildWith<_Game::UI::UIManager>(managers);
    AddChildWith<M::TrainUpgradeManager>(managers);
    AddChildWith<M::TrackUpgradeManager>(managers);
    AddChildWith<M::TrainIncomeManager>(managers);
    AddChildWith<M::WeaponIncomeManager>(managers);
    AddChildWith<_Game::Player::PlayerScore>(managers);
    AddChildWith<M::TrainPartManager>(managers);
    // These four are kept because they hold references to trains and tracks, which can be filled
    // in only after those are created below.
    auto* spawn = AddChildWith<M::TrainSpawnManager>(managers);
    auto* tracks = AddChildWith<M::TrackManager>(managers);
    auto* merge = AddChildWith<M::TrainMergeManager>(managers);
    auto* load = AddChildWith<M::TrainLoadManager>(managers);

    Engine::SceneObject& pools = *s.CreateRoot("Pools");
    // Pairs each pool with the prefab it hands out, for the configuring loop further down.
    const std::pair<Engine::Component*, const char*> poolPrefabs[] = {
        {AddChildWith<P::SmallTrainEnginePool>(pools), "prefabs/SmallTrainEngine"},
        {AddChildWith<P::SmallTrainPartPool>(pools), "prefabs/SmallTrainPart"},
        {AddChildWith<P::MediumTrainEnginePool>(pools), "prefabs/MediumTrainEngine"},
        {AddChildWith<P::MediumTrainPartPool>(pools), "prefabs/MediumTrainPart"},
        {AddChildWith<P::LargeTrainEnginePool>(pools), "prefabs/LargeTrainEngine"},
        {AddChildWith<P::LargeTrainPartPool>(pools), "prefabs/LargeTrainPart"},
        {AddChildWith<P::SuperLargeTrainEnginePool>(pools), "prefabs/SuperLargeTrainEngine"},
        {AddChildWith<P::SuperLargeTrainPartPool>(pools), "prefabs/SuperLargeTrainPart"},
        {AddChildWith<_Game::Pools::Effects::PoofEffectPool>(pools), "prefabs/PoofEffect"},
    };

    Engine::SceneObject* trackRoot = s.CreateRoot("Tracks");
    Engine::SceneObject* trainRoot = s.CreateRoot("Trains");
    std::vector<Engine::Path*> paths;
    std::vector<Engine::SceneObject*> trains;
    for (int i = 0; i < 4; ++i) {
        Engine::SceneObject* track = trackRoot->CreateChild(kCategories[i]);
        // The tracks lie 10 apart along z, from 0 for Small to 30 for SuperLarge, so an obstacle
        // on one is not touched by the trains of another.
        track->GetTransform().SetLocalPosition({0, 0, 10.0f * static_cast<float>(i)});
        // Closed tracks are hidden until they are opened.
        track->SetActive(i == 0);
        paths.push_back(track->AddComponent<Engine::Path>());
        Engine::SceneObject* train = trainRoot->CreateChild(kCategories[i]);
        train->AddComponent<T::TrainPartGenerator>();
        train->AddComponent<T::TrainPartHolder>();
        // SuperLarge is the last category and has no next train to merge into, so it gets neither
        // linker nor merger.
        if (i < 3) {
            train->AddComponent<T::TrainLinker>();
            train->AddComponent<T::TrainPartMerger>();
        }
        trains.push_back(train);
    }

    // From here on paths such as "Trains/Small" can be resolved.
    _references.scene = &s;
    Configure(*spawn, R"({"_trainPartGenerator": "Trains/Small"})");
    // Small is the starting track. The order of `_trackDetails` is the order in which purchases
    // and the load open the others.
    Configure(*tracks, R"({"_initialTracks": ["Tracks/Small"], "_trackDetails": [
        {"train": "Trains/Medium", "track": "Tracks/Medium"},
        {"train": "Trains/Large", "track": "Tracks/Large"},
        {"train": "Trains/SuperLarge", "track": "Tracks/SuperLarge"}]})");
    // List order is also merge order: Small comes first so that the parts it adds to Medium can
    // merge on in the same request.
    Configure(*merge, R"({"_trainPartMergers": ["Trains/Small", "Trains/Medium", "Trains/Large"]})");
    Configure(
        *load,
        R"({"_trainPartGenerators": ["Trains/Small", "Trains/Medium", "Trains/Large", "Trains/SuperLarge"]})");
    // Two ready objects per pool are fewer than a full train needs, so the tests with 10 parts
    // also make the pools grow.
    for (auto& [component, prefab] : poolPrefabs)
        Configure(*component,
                  std::string(R"({"_initialPoolSize": 2, "_objectPrefab": ")") + prefab + R"("})");
    for (int i = 0; i < 4; ++i) {
        // A straight track 100 long along +x, so a distance reads as a position.
        Configure(*paths[i], R"({"_anchors": [[0, 0, 0], [100, 0, 0]], "_isClosed": false})");
        // The category name forms all the paths of a train: "Small" gives the prefabs
        // "SmallTrainEngine" and "SmallTrainPart" and the track "Tracks/Small".
        const std::string name = kCategories[i];
        Configure(*trains[i]->GetComponent<T::TrainPartGenerator>(),
                  R"({"_trainEngine": "prefabs/)" + name + R"(TrainEngine", "_trainPart": "prefabs/)" + name +
                      R"(TrainPart", "_trainTrack": "Tracks/)" + name + R"("})");
        Configure(*trains[i]->GetComponent<T::TrainPartHolder>(), R"({"_trainCategory": ")" + name + R"("})");
        if (i < 3) {
            // Links each train to the one a category up, Small to Medium and so on to SuperLarge.
            const std::string next = kCategories[i + 1];
            Configure(*trains[i]->GetComponent<T::TrainLinker>(),
                      R"({"_linkedTrainPartGenerator": "Trains/)" + next +
                          R"(", "_linkedTrainPartHolder": "Trains/)" + next + R"("})");
        }
    }
    // The table outlives the wiring, so it must not keep pointing at this scene.
    _references.scene = nullptr;
}

// Call once per test, after the saved values are in the store.
void TrainScene::Build() {
    scene = &game.runtime.CreateSceneNow(4, [&](Engine::Scene& s) { BuildObjects(s); });
    // The recorders are attached before the first frame, so whatever the load raises is recorded
    // too. They hold the addresses of members of this object, which must therefore neither move
    // nor go away while the scene can still raise events.
    if (auto* hub = _Game::UI::UIManager::Instance())
        hub->OnMergeNotification.Subscribe(Engine::Delegate<bool>::FromCallable(
            [list = &notifications](bool shown) { list->push_back(shown); }));
    if (auto* spawn = M::TrainSpawnManager::Instance())
        spawn->OnTrainAdded.Subscribe(Engine::Action::FromCallable([count = &trainsAdded] { ++*count; }));
    if (auto* tracks = M::TrackManager::Instance())
        tracks->OnTrackAdded.Subscribe(Engine::Action::FromCallable([count = &tracksAdded] { ++*count; }));
    // The game scene's first frame: frozen, with the game load at its end.
    Step();
    if (_options.startLevel) StartLevel();
}

// Throws instead of returning null, so a wrong path, or a call before `Build`, fails with the path
// in its message. Inactive objects are found as well, which the checks on closed tracks depend on.
Engine::SceneObject* TrainScene::Find(std::string_view path) const {
    Engine::SceneObject* object = scene ? scene->Find(path) : nullptr;
    if (!object) throw std::logic_error("no object " + std::string(path));
    return object;
}

// The enum value is used as index into `kCategories`, so both must keep the same order. The same
// holds for the three lookups below.
T::TrainPartGenerator& TrainScene::Generator(TrainCategory category) const {
    return *Find(std::string("Trains/") + kCategories[static_cast<int>(category)])
                ->GetComponent<T::TrainPartGenerator>();
}

T::TrainPartHolder& TrainScene::Holder(TrainCategory category) const {
    return *Find(std::string("Trains/") + kCategories[static_cast<int>(category)])
                ->GetComponent<T::TrainPartHolder>();
}

// Not for SuperLarge: that train has no merger, and the result is dereferenced unchecked.
T::TrainPartMerger& TrainScene::Merger(TrainCategory category) const {
    return *Find(std::string("Trains/") + kCategories[static_cast<int>(category)])
                ->GetComponent<T::TrainPartMerger>();
}

Engine::SceneObject& TrainScene::Track(TrainCategory category) const {
    return *Find(std::string("Tracks/") + kCategories[static_cast<int>(category)]);
}

// Listed from the engine backwards, so the values fall along the train. They are raw distances,
// negative before the start of the track, not the wrapped positions.
std::vector<float> TrainScene::Distances(TrainCategory category) const {
    std::vector<float> distances;
    const T::TrainPartHolder& holder = Holder(category);
    for (int i = 0; i < holder.GetTrainLength(); ++i)
        distances.push_back(holder.GetPart(i)->GetFollower()->GetDistanceTravelled());
    return distances;
}

std::vector<bool> TrainScene::TrailsShown(TrainCategory category) const {
    std::vector<bool> shown;
    const T::TrainPartHolder& holder = Holder(category);
    // Child 1 of a part is its "Trail" object, and its own active flag is what counts as shown.
    for (int i = 0; i < holder.GetTrainLength(); ++i)
        shown.push_back(holder.GetPart(i)->GetTransform().GetChild(1)->GetSceneObject().IsActiveSelf());
    return shown;
}

// Adds parts without effects, cost or purchase events until the train has at least `length`. A
// train already that long is left alone, and an empty one jumps straight to 2, so a length of 1
// cannot be reached. A refused spawn throws, as the loop would otherwise never end.
void TrainScene::Fill(TrainCategory category, int length) {
    while (Holder(category).GetTrainLength() < length)
        if (!Generator(category).SpawnPart(false)) throw std::logic_error("train full");
}

// Raises the request and returns how often its handlers ran the callback. The callback writes to a
// local variable, so it may be run only during `Raise` and must not be kept for later.
int TrainScene::Request(Engine::Event<Engine::Action>& request) {
    int calls = 0;
    request.Raise(Engine::Action::FromCallable([count = &calls] { ++*count; }));
    return calls;
}

// Looks at the scene's root objects only. Effects resting in their pool are inactive and do not
// count, and each match adds its comparison result, 0 or 1.
int TrainScene::ActivePoofs() const {
    int count = 0;
    for (const auto& root : scene->GetRoots())
        count += root->GetComponent<_Game::Effects::PoofEffect>() != nullptr && root->IsActiveInHierarchy();
    return count;
}

// Needs a built scene, and is called by tests that first look at the frozen state.
void TrainScene::StartLevel() { M::GameManager::Instance()->LevelStart(); }

// Writes to the inventory, not to a manager, so it also works before `Build`. The constructor
// clears that inventory, so cash does not carry over from one test to the next.
void TrainScene::SetCash(float cash) const { _Game::Persistent::Inventory::SetItemValue("Cash", cash); }

}  // namespace TrainTests
