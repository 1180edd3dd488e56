// Trigger contacts: who meets whom, once per overlap start, in a stable order, and safely while
// handlers change the scene.
#include "PhysicsScene.h"
#include "engine/core/Runtime.h"

namespace PhysicsTest {
namespace {

using Engine::Collider;
using Engine::SceneObject;

// Places colliders so that they overlap, part or change, runs frames, and compares the contact log
// with the exact list expected. A contact is written as two entries, the side that joined the
// world first coming first, so the order in which a test adds its objects is part of what it
// checks. Tests clear the log between phases to tell a new overlap from one that is still going
// on. Later tests change objects from inside a handler, or alter shape and pose between frames.
class TriggerContacts : public PhysicsScene {};

// The walker goes from x = -3 to 3 and overlaps the zone while it is within 1.5 of the centre,
// which takes many frames at 0.15 each. One pair of entries shows that the frames after the first
// stay silent.
TEST_F(TriggerContacts, ReportedOnceOnBothSidesWhileTheOverlapLasts) {
    Add("Zone", {0, 0, 0}, {ColliderShape::Box, {2, 2, 2}, true, BodyKind::None});
    SceneObject& walker = Add("Walker", {-3, 0, 0}, {.body = BodyKind::Kinematic});

    for (int i = 0; i < 40; ++i) {  // walks through the zone and out the far side
        walker.GetTransform().Translate({0.15f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(log, (Log{"Zone>Walker", "Walker>Zone"}));

    // The walker has left the zone by now, so the way back is a separate overlap and must be
    // reported afresh.
    log.clear();
    for (int i = 0; i < 40; ++i) {  // and back again
        walker.GetTransform().Translate({-0.15f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(log, (Log{"Zone>Walker", "Walker>Zone"}));
}

// Two colliders placed overlapping; one frame tells whether the pair reports.
struct PairCase {
    const char* name;
    Part a;
    Part b;
    bool reports;
    float apart = 0.3f;  // distance between the two centres along x
};

class PairRule : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {};

// The second frame would bring out a contact reported twice for the same overlap.
TEST_P(PairRule, ReportsWhenOneIsATriggerOneHasABodyAndTheirLayersTouch) {
    const PairCase& c = GetParam();
    Add("A", {0, 0, 0}, c.a);
    Add("B", {c.apart, 0, 0}, c.b);
    Frames(2);
    if (c.reports)
        EXPECT_EQ(log, (Log{"A>B", "B>A"}));
    else
        EXPECT_TRUE(log.empty()) << log.front();
}

// These parts leave gravity off, so the dynamic ones don't fall away before the pair is tested.
const Part kStaticTrigger{ColliderShape::Box, {1, 1, 1}, true, BodyKind::None};
const Part kStaticSolid{ColliderShape::Box, {1, 1, 1}, false, BodyKind::None};
const Part kKinematicTrigger{ColliderShape::Sphere, {0.5f, 0, 0}, true, BodyKind::Kinematic};
const Part kKinematicSolid{ColliderShape::Capsule, {0.4f, 2, 0}, false, BodyKind::Kinematic};
const Part kDynamicSolid{ColliderShape::Sphere, {0.5f, 0, 0}, false, BodyKind::Dynamic};
const Part kDynamicTrigger{ColliderShape::Box, {1, 1, 1}, true, BodyKind::Dynamic};
// Works on a copy, so the shared constants stay on the default layer.
Part OnLayer(Part part, int layer) {
    part.layer = layer;
    return part;
}

// Most cases overlap deeply at the default 0.3 apart. The last two test the edge: box and capsule
// reach 0.5 + 0.4 = 0.9, so 0.91 leaves a gap of 0.01, while two boxes reach 1.0 and overlap at
// 0.99. The fence and bullet pair is tried in both join orders, since the layer rule must not
// depend on which came first.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairRule,
    ::testing::Values(PairCase{"StaticTriggerAndStaticSolid", kStaticTrigger, kStaticSolid, false},
                      PairCase{"TwoStaticTriggers", kStaticTrigger, kStaticTrigger, false},
                      PairCase{"StaticTriggerAndKinematicSolid", kStaticTrigger, kKinematicSolid, true},
                      PairCase{"KinematicTriggerAndStaticSolid", kKinematicTrigger, kStaticSolid, true},
                      PairCase{"TwoKinematicTriggers", kKinematicTrigger, kKinematicTrigger, true},
                      PairCase{"TwoKinematicSolids", kKinematicSolid, kKinematicSolid, false},
                      PairCase{"DynamicSolidAndStaticTrigger", kDynamicSolid, kStaticTrigger, true},
                      PairCase{"DynamicTriggerAndKinematicSolid", kDynamicTrigger, kKinematicSolid, true},
                      PairCase{"DynamicSolidAndStaticSolid", kDynamicSolid, kStaticSolid, false},
                      PairCase{"LayersThatTouch", OnLayer(kKinematicTrigger, kBulletLayer),
                               OnLayer(kStaticTrigger, kZombieLayer), true},
                      PairCase{"LayersThatDoNotTouch", OnLayer(kKinematicTrigger, kBulletLayer),
                               OnLayer(kStaticTrigger, kFenceLayer), false},
                      PairCase{"LayersThatDoNotTouchBothBodies", OnLayer(kKinematicTrigger, kFenceLayer),
                               OnLayer(kDynamicTrigger, kBulletLayer), false},
                      // Bullet keeps contact points a little before shapes touch; those are not overlaps.
                      PairCase{"NearlyTouchingBoxAndCapsule", kStaticTrigger, kKinematicSolid, false, 0.91f},
                      PairCase{"JustOverlappingBoxes", kStaticTrigger, kDynamicTrigger, true, 0.99f}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// Two colliders sit on the body's own object and a third on a child without a body, which
// therefore belongs to the parent's. They are triggers at one position, so sharing a body is what
// keeps them silent.
TEST_F(TriggerContacts, TwoCollidersOfOneBodyNeverMeet) {
    SceneObject& object = Add("Train", {0, 0, 0}, {.body = BodyKind::Kinematic});
    auto* second = object.AddComponent<Collider>();
    second->SetTrigger(true);
    SceneObject& child = *rt.CreateObject("Carriage", &object.GetTransform());
    child.AddComponent<Collider>()->SetTrigger(true);
    // A log on the child as well, so that a contact heard only on its side would not go unnoticed.
    child.AddComponent<ContactLog>(log);
    Frames(3);
    EXPECT_TRUE(log.empty());
}

// Both ways of leaving the world, a disabled collider and an inactive object, must behave alike,
// so each runs through the same steps.
TEST_F(TriggerContacts, AColliderOutOfTheWorldReportsNothingUntilItReturns) {
    struct Way {
        const char* name;
        std::function<void(SceneObject&, bool)> set;
    };
    const Way ways[] = {
        {"collider disabled", [](SceneObject& o, bool on) { o.GetComponent<Collider>()->SetEnabled(on); }},
        {"object deactivated", [](SceneObject& o, bool on) { o.SetActive(on); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        log.clear();
        SceneObject& zone = Add("Zone", {0, 0, 0}, kStaticTrigger);
        SceneObject& walker = Add("Walker", {0.2f, 0, 0}, kKinematicTrigger);
        // Taken out before the first frame, so the overlap has not yet been seen by a step.
        way.set(walker, false);
        Frames(3);
        EXPECT_TRUE(log.empty());
        way.set(walker, true);
        Frames(2);
        EXPECT_EQ(log, (Log{"Zone>Walker", "Walker>Zone"}));
        // Leaving and coming back at once (a pooled object reused in the same frame) counts as
        // a new overlap too.
        log.clear();
        // The pose is the same before and after, so the new report comes from leaving and
        // rejoining and not from movement.
        way.set(walker, false);
        way.set(walker, true);
        Frames(1);
        EXPECT_EQ(log, (Log{"Zone>Walker", "Walker>Zone"}));
        // Both are destroyed and a frame is run, so the next way starts without leftovers that
        // would add contacts of their own.
        rt.Destroy(zone);
        rt.Destroy(walker);
        Frames(1);
    }
}

// The two overlap from the start and stay where they are, so the layer is the only thing that can
// start or end the contact.
TEST_F(TriggerContacts, ALayerChangedAtRunTimeCountsFromTheNextStep) {
    Add("Fence", {0, 0, 0}, OnLayer(kStaticTrigger, kFenceLayer));
    SceneObject& bullet = Add("Bullet", {0.2f, 0, 0}, OnLayer(kKinematicTrigger, kBulletLayer));
    Frames(3);
    EXPECT_TRUE(log.empty());

    bullet.SetLayer(kZombieLayer);
    Frames(1);
    EXPECT_EQ(log, (Log{"Fence>Bullet", "Bullet>Fence"}));

    // Back to a layer that does not touch: the overlap ends; touching again is a new start.
    log.clear();
    bullet.SetLayer(kBulletLayer);
    Frames(2);
    // The default layer is not switched off against the fence either, so this starts the overlap
    // anew.
    bullet.SetLayer(kDefaultLayer);
    Frames(1);
    EXPECT_EQ(log, (Log{"Fence>Bullet", "Bullet>Fence"}));
}

// Pairs are sorted by their earlier-joined member and then by the later one. The zone spans x -2
// to 2, so it meets all three, and A at 1.5 and B at 0.75 also touch each other, which gives the
// last pair.
TEST_F(TriggerContacts, PairsOfOneStepAreReportedInJoinOrder) {
    // Joined in the order C, Zone, A, B; all meet the zone in the same step.
    SceneObject& c = Add("C", {9, 0, 0}, kKinematicTrigger);
    Add("Zone", {0, 0, 0}, {ColliderShape::Box, {4, 1, 1}, true, BodyKind::None});
    SceneObject& a = Add("A", {-9, 0, 0}, kKinematicTrigger);
    SceneObject& b = Add("B", {0, 9, 0}, kKinematicTrigger);
    // A frame with everything apart, so that the overlaps all begin in the step after the moves.
    Frames(1);
    // Moved in the order A, B, C, which differs from the join order, so a report that followed the
    // moves would fail.
    a.GetTransform().SetPosition({1.5f, 0, 0});
    b.GetTransform().SetPosition({0.75f, 0, 0});
    c.GetTransform().SetPosition({-1.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(log, (Log{"C>Zone", "Zone>C", "Zone>A", "A>Zone", "Zone>B", "B>Zone", "A>B", "B>A"}));
}

// The bullet lands between two zombies and overlaps both. Its handler for the first deactivates
// it, and the second pair must then be dropped on both sides.
TEST_F(TriggerContacts, AHandlerThatPoolsItsOwnObjectEndsItsOtherContactsOfTheStep) {
    Add("Zombie1", {0, 0, 0}, OnLayer(kKinematicTrigger, kZombieLayer));
    Add("Zombie2", {0.5f, 0, 0}, OnLayer(kKinematicTrigger, kZombieLayer));
    SceneObject& bullet = Add("Bullet", {-5, 0, 0}, OnLayer(kKinematicTrigger, kBulletLayer));
    Frames(1);
    // The zombies overlap each other and have reported that in the first frame; those entries are
    // not part of this test.
    log.clear();
    bullet.GetComponent<ContactLog>()->onEnter = [&](Collider&) { bullet.SetActive(false); };
    bullet.GetTransform().SetPosition({0.25f, 0, 0});
    Frames(2);
    // The bullet's own entry is still there because the log is written before the handler runs.
    EXPECT_EQ(log, (Log{"Zombie1>Bullet", "Bullet>Zombie1"}));

    // Back from the pool elsewhere, it meets again as new.
    log.clear();
    // Without this the old handler would deactivate the bullet again at its next contact.
    bullet.GetComponent<ContactLog>()->onEnter = nullptr;
    // 1.2 from the first zombie is out of reach of two 0.5 spheres, but 0.7 from the second is
    // within it.
    bullet.GetTransform().SetPosition({1.2f, 0, 0});
    bullet.SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"Zombie2>Bullet", "Bullet>Zombie2"}));
}

// The zone joined first, so its handler runs before the other object's side of each pair. The
// three visitors stand 2 apart and don't touch one another.
TEST_F(TriggerContacts, HandlersMayDeactivateRecycleOrDestroyTheOtherObject) {
    SceneObject& zone = Add("Zone", {0, 0, 0}, {ColliderShape::Box, {6, 1, 1}, true, BodyKind::None});
    SceneObject& a = Add("A", {-10, 0, 0}, kKinematicTrigger);
    SceneObject& r = Add("R", {0, 10, 0}, kKinematicTrigger);
    SceneObject& b = Add("B", {10, 0, 0}, kKinematicTrigger);
    // Watches the object's life without relying on the plain reference, which must not be used
    // once the object is destroyed.
    Engine::Ref<SceneObject> destroyed = &b;
    zone.GetComponent<ContactLog>()->onEnter = [&](Collider& other) {
        SceneObject& object = other.GetSceneObject();
        if (&object == &a) {
            a.SetActive(false);
        } else if (&object == &r) {  // back to its pool and straight out again, far away
            r.SetActive(false);
            r.GetTransform().SetPosition({0, 50, 0});
            r.SetActive(true);
        } else {
            rt.Destroy(object);
        }
    };
    Frames(1);
    a.GetTransform().SetPosition({-2, 0, 0});
    r.GetTransform().SetPosition({0, 0, 0});
    b.GetTransform().SetPosition({2, 0, 0});
    Frames(1);
    // A and the R that entered are gone from the world before their own sides run; a destroyed
    // B still lives out the frame.
    EXPECT_EQ(log, (Log{"Zone>A", "Zone>R", "Zone>B", "B>Zone"}));
    EXPECT_FALSE(destroyed.IsAlive());
    // Further frames add nothing: one visitor is inactive, one is 50 units up and one is
    // destroyed.
    Frames(2);
    EXPECT_EQ(log.size(), 4u);
}

// Only the walker's log component is disabled. Its collider stays in the world, so the zone still
// hears of the contact.
TEST_F(TriggerContacts, OnlyRunningComponentsHearOfAContact) {
    Add("Zone", {0, 0, 0}, kStaticTrigger);
    SceneObject& walker = Add("Walker", {0.2f, 0, 0}, kKinematicTrigger);
    walker.GetComponent<ContactLog>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(log, (Log{"Zone>Walker"}));
}

// The zone has no body, yet moving its transform must carry its collider along to where the walker
// waits.
TEST_F(TriggerContacts, AMovedStaticColliderIsMetWhereItNowIs) {
    SceneObject& zone = Add("Zone", {0, 0, 0}, kStaticTrigger);
    Add("Walker", {6, 0, 0}, kKinematicTrigger);
    Frames(2);
    zone.GetTransform().SetPosition({6, 0.2f, 0});
    Frames(1);
    EXPECT_EQ(log, (Log{"Zone>Walker", "Walker>Zone"}));
}

// The child starts at world x = -4 and reaches 0 when its parent moves to -2. Only the parent's
// transform is touched.
TEST_F(TriggerContacts, AChildColliderUsesItsAncestorsBody) {
    Add("Zone", {0, 0, 0}, kStaticTrigger);
    SceneObject& train = *rt.CreateObject("Train");
    train.GetTransform().SetPosition({-6, 0, 0});
    auto* body = train.AddComponent<Engine::PhysicsBody>();
    body->SetKinematic(true);
    SceneObject& carriage = *rt.CreateObject("Carriage", &train.GetTransform());
    carriage.GetTransform().SetLocalPosition({2, 0, 0});
    auto* collider = carriage.AddComponent<Collider>();
    collider->SetTrigger(true);
    carriage.AddComponent<ContactLog>(log);
    // Holds before any frame has run, so the link to the ancestor's body does not wait for a step.
    EXPECT_EQ(collider->GetAttachedBody(), body);

    Frames(1);
    train.GetTransform().SetPosition({-2, 0, 0});  // the parent carries the child into the zone
    Frames(1);
    EXPECT_EQ(log, (Log{"Zone>Carriage", "Carriage>Zone"}));

    // Without the body the child is static, and a static trigger does not meet a static one.
    body->SetEnabled(false);
    EXPECT_EQ(collider->GetAttachedBody(), nullptr);
    log.clear();
    // Out of the zone and in again, so that a contact would be due if the disabled body still
    // counted.
    train.GetTransform().SetPosition({-6, 0, 0});
    Frames(1);
    train.GetTransform().SetPosition({-2, 0, 0});
    Frames(1);
    EXPECT_TRUE(log.empty());
}

// The walker's near side is at x = 2 and the zone's face at 0.5. Scale 5 or size 2.5 makes the
// radius 2.5 and reaches x = 0; a centre moved by -2 puts the sphere at x = 0.5.
TEST_F(TriggerContacts, ShapesFollowScaleSizeAndCentre) {
    struct Change {
        const char* name;
        std::function<void(SceneObject&)> apply;
    };
    // The walker's sphere (radius 0.5) stops 1.5 short of the zone: each change makes it reach in.
    const Change changes[] = {
        {"scale", [](SceneObject& o) { o.GetTransform().SetLocalScale(Vector3(5)); }},
        {"size",
         [](SceneObject& o) {
             o.GetComponent<Collider>()->SetSize({2.5f, 0, 0});
         }},
        {"centre",
         [](SceneObject& o) {
             o.GetComponent<Collider>()->SetCenter({-2, 0, 0});
         }},
        {"rotated centre",
         [](SceneObject& o) {
             o.GetComponent<Collider>()->SetCenter({0, 0, 2});
             o.GetTransform().SetEulerAngles({0, -90, 0});  // local +z turns to world -x
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        log.clear();
        SceneObject& zone = Add("Zone", {0, 0, 0}, kStaticTrigger);
        SceneObject& walker = Add("Walker", {2.5f, 0, 0}, kKinematicTrigger);
        // Frames with the gap still open, so the later contact can be put down to the change
        // alone.
        Frames(2);
        EXPECT_TRUE(log.empty());
        change.apply(walker);
        Frames(1);
        EXPECT_EQ(log, (Log{"Zone>Walker", "Walker>Zone"}));
        rt.Destroy(zone);
        rt.Destroy(walker);
        Frames(1);
    }
}

// The walker's sphere sits off the zone's corner, their bounds overlapping, their shapes apart;
// while both keep still nothing is reported, and any change of either that closes the gap is.
TEST_F(TriggerContacts, AStillPairNearlyTouchingMeetsWhenEitherChanges) {
    // Each change gets both objects, so the same loop can alter either side of the pair.
    struct Change {
        const char* name;
        std::function<void(SceneObject& zone, SceneObject& walker)> apply;
    };
    // The zone's corner is at (1, 1) and the sphere's centre at (1.4, 1.4), about 0.57 away
    // against a radius of 0.5. Moving either by 0.1 on both axes cuts that to about 0.42, and a
    // zone of 2.3 to about 0.35. A radius of 0.7 simply reaches across.
    const Change changes[] = {
        {"walker moves", [](SceneObject&, SceneObject& w) { w.GetTransform().Translate({-0.1f, -0.1f, 0}); }},
        {"walker grows", [](SceneObject&, SceneObject& w) { w.GetComponent<Collider>()->SetSize({0.7f, 0, 0}); }},
        {"zone moves", [](SceneObject& z, SceneObject&) { z.GetTransform().Translate({0.1f, 0.1f, 0}); }},
        {"zone grows", [](SceneObject& z, SceneObject&) { z.GetComponent<Collider>()->SetSize({2.3f, 2.3f, 2.3f}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        log.clear();
        SceneObject& zone = Add("Zone", {0, 0, 0}, {ColliderShape::Box, {2, 2, 2}, true, BodyKind::None});
        SceneObject& walker = Add("Walker", {1.4f, 1.4f, 0}, kKinematicTrigger);
        // Several still frames first, so the pair has already been found apart when the change
        // comes and has to be looked at again.
        Frames(3);
        EXPECT_TRUE(log.empty());
        change.apply(zone, walker);
        Frames(2);
        EXPECT_EQ(log, (Log{"Zone>Walker", "Walker>Zone"}));
        rt.Destroy(zone);
        rt.Destroy(walker);
        Frames(1);
    }
}

}  // namespace
}  // namespace PhysicsTest
