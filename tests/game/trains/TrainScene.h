#pragma once
// A headless game scene with the four trains, their tracks, pools and managers, built in code.
// Designer fields are set from JSON text through the scene loader's own field reader, so the
// tests use the field names the scene files use.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/trains/TrainCategory.h"
#include "game/trains/TrainPartGenerator.h"
#include "game/trains/TrainPartHolder.h"
#include "game/trains/TrainPartMerger.h"
#include "tests/support/CodeReferences.h"
#include "tests/support/GameHarness.h"

namespace TrainTests {

using _Game::Train::TrainCategory;

struct TrainSceneOptions {
    /// "TutorialStatus" before the scene wakes: 1 outside the tutorial.
    int tutorialStatus = 1;
    /// Gives every train part a trigger and a kinematic body, and the runtime a physics world.
    bool physics = false;
    /// Starts the level (game time runs) once the first frame and its game load are done.
    bool startLevel = true;
};

class TrainScene {
public:
    explicit TrainScene(TrainSceneOptions options = {});
    ~TrainScene();

    /// Makes and wakes the scene, runs its first frame (the game load at its end, game time
    /// frozen), then starts the level unless the options say otherwise.
    void Build();
    /// What the start button does: OnLevelStart, then game time runs.
    void StartLevel();
    /// Sets designer fields of `component` from a JSON object.
    void Configure(Engine::Component& component, std::string_view json);

    _Game::Train::TrainPartGenerator& Generator(TrainCategory category) const;
    _Game::Train::TrainPartHolder& Holder(TrainCategory category) const;
    _Game::Train::TrainPartMerger& Merger(TrainCategory category) const;
    Engine::SceneObject& Track(TrainCategory category) const;
    /// The distance travelled of every part of a train, engine first.
    std::vector<float> Distances(TrainCategory category) const;
    /// Whether each part's trail is showing, engine first.
    std::vector<bool> TrailsShown(TrainCategory category) const;
    /// Spawns parts without effects until the train holds `length` parts.
    void Fill(TrainCategory category, int length);
    void OpenTrack(TrainCategory category) const { Generator(category).IsTrackAvailable(true); }
    /// Raises a purchase request and answers how often its refresh callback ran.
    static int Request(Engine::Event<Engine::Action>& request);
    /// Poof effects playing now.
    int ActivePoofs() const;

    void SetCash(float cash) const;
    float Cash() const { return game.store->GetFloat("Cash", 0.0f); }
    int Stored(std::string_view key, int defaultValue = -1) const {
        return game.store->GetInt(key, defaultValue);
    }
    void Step(int frames = 1) { game.Step(frames); }

    Testing::GameHarness game;
    std::optional<Engine::PhysicsWorld> physics;
    Engine::Scene* scene = nullptr;
    /// Every merge notification, shown (true) or hidden (false), in order.
    std::vector<bool> notifications;
    /// Times TrainSpawnManager.OnTrainAdded and TrackManager.OnTrackAdded were raised.
    int trainsAdded = 0;
    int tracksAdded = 0;

private:
    void MakePrefabs();
    void BuildObjects(Engine::Scene& scene);
    Engine::SceneObject* Find(std::string_view path) const;

    TrainSceneOptions _options;
    TestSupport::CodeReferences _references;
    std::vector<std::unique_ptr<Engine::SceneObject>> _prefabs;
};

/// The category names, in category order.
inline constexpr const char* kCategories[] = {"Small", "Medium", "Large", "SuperLarge"};

}  // namespace TrainTests
