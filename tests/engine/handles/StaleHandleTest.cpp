// Every kind of handle the engine gives out answers invalid once what it names is gone, and stays
// invalid when the index behind it is given to something new.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

class Host final : public Component {
    RH_COMPONENT(Host)
public:
    // Stays suspended for a second of game time. The routine case steps no frame, so it can end
    // only by being stopped.
    Routine WaitAWhile() { co_await WaitSeconds{1.0f}; }
};

// What each case works in. The runtime is declared first because the tweens and physics are built
// on it, and members are destroyed in reverse order, so it also outlives them.
struct World {
    Runtime runtime;
    TweenManager tweens{runtime};
    PhysicsWorld physics{runtime};
    Scene* scene = nullptr;
    Host* host = nullptr;
    World() {
        // Done before any collider exists, so the physics world is already registered when the
        // join case adds one.
        runtime.SetServer<PhysicsWorld>(&physics);
        scene = &runtime.CreateSceneNow(4, [&](Scene& s) { host = s.CreateRoot("Host")->AddComponent<Host>(); });
    }
};

// What one kind answers: valid while its target lives, after the target ends, and after a new
// target of the same kind took the freed index.
struct Answers {
    bool whileAlive;
    bool afterEnd;
    bool afterReuse;
};

// One row of the table: `name` becomes part of the test's name, and `run` takes a handle through
// its whole life in a World of its own.
struct Kind {
    const char* name;
    std::function<Answers(World&)> run;
};

const Kind kKinds[] = {
    {"scene object",
     [](World& w) {
         SceneObject* object = w.scene->CreateRoot("A");
         const Ref<SceneObject> ref(object);
         const bool alive = ref.IsAlive();
         w.runtime.Destroy(*object);
         // The handle is read again only after a frame, which gives the destruction time to take
         // effect.
         w.runtime.Step(1.0 / 60);
         const bool ended = ref.IsAlive();
         w.scene->CreateRoot("B");
         return Answers{alive, ended, ref.IsAlive()};
     }},
    {"event",
     [](World&) {
         // Held by pointer so that reset can end the event at a chosen moment, while the handle,
         // taken beforehand, stays behind.
         auto event = std::make_unique<Event<>>();
         const ObjectHandle handle = event->GetHandle();
         const bool alive = Liveness::IsValid(handle);
         event.reset();
         const bool ended = Liveness::IsValid(handle);
         // Has to stay in scope until the last check, so that a living event exists while the old
         // handle is tested.
         const Event<> next;
         return Answers{alive, ended, Liveness::IsValid(handle)};
     }},
    {"routine",
     [](World& w) {
         const RoutineScheduler& routines = w.runtime.GetRoutines();
         const RoutineId id = w.host->StartRoutine(w.host->WaitAWhile());
         const bool alive = routines.IsValid(id);
         w.host->StopRoutine(id);
         const bool ended = routines.IsValid(id);
         const RoutineId next = w.host->StartRoutine(w.host->WaitAWhile());
         // Proves that the freed index really was reused. Without this, the old id might read
         // invalid merely because its place was empty.
         EXPECT_EQ(next.index, id.index);
         return Answers{alive, ended, routines.IsValid(id)};
     }},
    {"tween",
     [](World& w) {
         Transform& target = w.host->GetTransform();
         const Tween tween = Tweens::MoveLocal(target, {1, 0, 0}, 1.0f);
         const bool alive = tween.IsActive();
         // No frame has passed, so the one-second tween cannot have finished by itself; Kill is
         // what ends it.
         tween.Kill();
         const bool ended = tween.IsActive();
         Tweens::MoveLocal(target, {2, 0, 0}, 1.0f);
         return Answers{alive, ended, tween.IsActive()};
     }},
    {"physics join",
     [](World& w) {
         auto* collider = w.host->GetSceneObject().AddComponent<Collider>();
         const PhysicsJoin join = collider->GetJoin();
         const bool alive = w.physics.IsValid(join);
         collider->SetEnabled(false);  // leaves the world
         const bool ended = w.physics.IsValid(join);
         collider->SetEnabled(true);  // joins again, at the index it left
         EXPECT_EQ(collider->GetJoin().index, join.index);
         // The new join is valid while the old one, with the same index, is not, so validity
         // cannot rest on the index alone.
         EXPECT_TRUE(w.physics.IsValid(collider->GetJoin()));
         return Answers{alive, ended, w.physics.IsValid(join)};
     }},
};

class StaleHandle : public ::testing::TestWithParam<Kind> {};

// Runs once per row of kKinds, each time with a new World, so no case sees indices used by
// another.
TEST_P(StaleHandle, AnswersInvalidOnceItsTargetIsGoneAndAfterItsIndexIsReused) {
    World world;
    const Answers answers = GetParam().run(world);
    EXPECT_TRUE(answers.whileAlive);
    EXPECT_FALSE(answers.afterEnd);
    EXPECT_FALSE(answers.afterReuse);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StaleHandle, ::testing::ValuesIn(kKinds),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "physics join" becomes "physics_join".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
