// Ray casts, sphere overlaps and sphere sweeps: distance, radius, layer mask and the trigger option.
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace PhysicsTest {
namespace {

using Engine::Collider;
using Engine::Physics;
using Engine::Quaternion;

// Fires rays, overlap spheres and sphere sweeps through the Physics functions and compares the
// answers with distances worked out from the collider sizes. The Queries fixture lays out a row of
// colliders along z and a cluster round (0, 10, 0), and the ray and overlap tables are read
// against that layout. The sweep table starts from an empty scene and adds one collider per case.
// The remaining tests change layers, enabled flags and poses, in places with no frame in between,
// to show that a query sees the present state. Moving or resizing a collider of the fixture shifts
// the expected numbers in the tables.
constexpr uint32_t kAll = Physics::kAllLayers;
// Mask with only bit n set, so Layer(2) is 4. The layer has to lie in 0 to 31, because a wider
// shift of a 32-bit value is undefined.
constexpr uint32_t Layer(int n) { return 1u << n; }

class Queries : public PhysicsScene {
protected:
    // The base fixture has already built the scene and registered the world, so colliders can be
    // added here. Their order matters: overlap results are expected in join order.
    Queries() {
        // Along +z from the origin: a trigger, a wall on the default layer, a far wall on layer 2.
        Add("Trigger", {0, 0, 5}, {ColliderShape::Sphere, {0.5f, 0, 0}, true, BodyKind::None, 1});
        // Its near face is at z = 9.5, since a size of 1 reaches 0.5 either side of the centre.
        // The trigger starts at 4.5 and the far wall at 14.5 in the same way.
        Add("Wall", {0, 0, 10}, {ColliderShape::Box, {1, 1, 1}, false, BodyKind::None, 0});
        Add("Far", {0, 0, 15}, {ColliderShape::Box, {1, 1, 1}, false, BodyKind::None, 2});
        // No ray case expects this one, so a query that also looked backwards along its line would
        // show up as a wrong name.
        Add("Behind", {0, 0, -5}, {ColliderShape::Box, {1, 1, 1}, false, BodyKind::None, 0});
        // Around the point (0, 10, 0), joined in this order.
        Add("C", {0, 11, 0}, {ColliderShape::Sphere, {0.5f, 0, 0}, true, BodyKind::None, 1});
        // Its surface comes within 0.5 of the point (0, 10, 0), as does the surface of C.
        Add("A", {1, 10, 0}, {ColliderShape::Sphere, {0.5f, 0, 0}, false, BodyKind::None, 0});
        // Radius 0.4 at 1.5 away leaves its side 1.1 from the point: inside a radius of 2, outside
        // one of 0.8.
        Add("E", {0, 10, -1.5f}, {ColliderShape::Capsule, {0.4f, 2, 0}, false, BodyKind::Kinematic, 2});
        // The near face is at x = 1.8, so a sphere of radius 2 reaches it though the box's centre
        // is 2.3 away. A test by centres alone would lose it.
        Add("B", {2.3f, 10, 0}, {ColliderShape::Box, {1, 1, 1}, false, BodyKind::None, 0});  // centre outside
        // Its surface starts 2.5 away, beyond the largest radius used around this point, so it
        // must stay out of those results.
        Add("D", {3, 10, 0}, {ColliderShape::Sphere, {0.5f, 0, 0}, false, BodyKind::None, 0});
        Frames(1);
    }

    // Names of the colliders found, in the order the query gave them, after checking that the
    // returned count agrees with the list.
    std::vector<std::string> Overlap(const Vector3& center, float radius, uint32_t mask, bool triggers) {
        // The null entry makes a stale list visible: if it were left in, the loop below would
        // dereference it.
        std::vector<Collider*> found{nullptr};  // the query clears what was there
        const int count = Physics::OverlapSphere(center, radius, mask, triggers, found);
        std::vector<std::string> names;
        for (Collider* collider : found) names.push_back(collider->GetName());
        EXPECT_EQ(count, static_cast<int>(names.size()));
        return names;
    }
};

// One ray from the origin. The distance is read only when a hit is expected.
struct RayCase {
    const char* name;
    Vector3 direction;
    float maxDistance;
    uint32_t mask;
    bool triggers;
    const char* hit;  // nullptr: no hit
    float distance;
};

class RayQuery : public Queries, public ::testing::WithParamInterface<RayCase> {};

// The expected hits lie straight along +z from the origin, which is why the point's z equals the
// distance and the normal points back along -z.
TEST_P(RayQuery, FindsTheNearestColliderItMaySee) {
    const RayCase& c = GetParam();
    Engine::RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, c.direction, c.maxDistance, c.mask, c.triggers, hit);
    if (!c.hit) {
        EXPECT_FALSE(found);
        // A miss must leave the collider null, so a caller can't pick up a stale hit.
        EXPECT_EQ(hit.collider, nullptr);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->GetName(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// The near faces at 4.5, 9.5 and 14.5 decide the cases: a length of 9.4 stops short of the wall
// and 9.6 reaches it. With direction (0, 0, 3) the distance is still 4.5 and not 1.5, so it is
// measured in world units and not in multiples of the direction. A zero direction counts as a
// miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayQuery,
    ::testing::Values(RayCase{"NearestWithTriggers", {0, 0, 1}, 100, kAll, true, "Trigger", 4.5f},
                      RayCase{"TriggersSkipped", {0, 0, 1}, 100, kAll, false, "Wall", 9.5f},
                      RayCase{"ShortOfTheWall", {0, 0, 1}, 9.4f, kAll, false, nullptr, 0},
                      RayCase{"JustReachesTheWall", {0, 0, 1}, 9.6f, kAll, false, "Wall", 9.5f},
                      RayCase{
                          "MaskSkipsTheDefaultLayer", {0, 0, 1}, 100, kAll & ~Layer(0), false, "Far", 14.5f},
                      RayCase{"MaskSkipsTheTriggersLayer", {0, 0, 1}, 100, Layer(2), true, "Far", 14.5f},
                      RayCase{"DirectionNeedNotBeUnit", {0, 0, 3}, 100, kAll, true, "Trigger", 4.5f},
                      RayCase{"InfiniteDistance", {0, 0, 1}, INFINITY, kAll, false, "Wall", 9.5f},
                      RayCase{"NoDirection", {0, 0, 0}, 100, kAll, true, nullptr, 0},
                      RayCase{"NothingThatWay", {1, 0, 0}, 100, kAll, true, nullptr, 0}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

// The sphere, what it may see and the names it should find. An empty list means that nothing is in
// reach.
struct OverlapCase {
    const char* name;
    Vector3 center;
    float radius;
    uint32_t mask;
    bool triggers;
    std::vector<std::string> found;  // in join order
};

class SphereOverlap : public Queries, public ::testing::WithParamInterface<OverlapCase> {};

// Whole lists are compared, so a wrong order fails just as a missing or extra name does.
TEST_P(SphereOverlap, FindsEveryColliderItMaySeeInJoinOrder) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlap(c.center, c.radius, c.mask, c.triggers), c.found);
}

// Surfaces lie at 0.5 (C and A), 1.1 (E), 1.8 (B) and 2.5 (D) from (0, 10, 0). Radius 2 therefore
// finds four, 1.79 loses B by 0.01, and 0.8 keeps only C and A. A radius of 0 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SphereOverlap,
    ::testing::Values(OverlapCase{"WithTriggers", {0, 10, 0}, 2, kAll, true, {"C", "A", "E", "B"}},
                      OverlapCase{"TriggersSkipped", {0, 10, 0}, 2, kAll, false, {"A", "E", "B"}},
                      OverlapCase{"OneLayer", {0, 10, 0}, 2, Layer(0), true, {"A", "B"}},
                      OverlapCase{"SmallerRadius", {0, 10, 0}, 0.8f, kAll, true, {"C", "A"}},
                      OverlapCase{"JustShortOfTheBox", {0, 10, 0}, 1.79f, kAll, true, {"C", "A", "E"}},
                      OverlapCase{"AwayFromTheCentre", {2.3f, 10, 0}, 0.1f, kAll, true, {"B"}},
                      OverlapCase{"NoRadius", {0, 10, 0}, 0, kAll, true, {}},
                      OverlapCase{"NothingThere", {0, -20, 0}, 3, kAll, true, {}}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// No frame runs between a change and the query after it, so the answers can't depend on a step to
// bring them up to date.
TEST_F(Queries, SeeALayerChangeAtOnceAndOnlyCollidersInTheWorld) {
    Engine::SceneObject& a = *rt.GetActiveScene()->Find("A");
    a.SetLayer(3);
    EXPECT_EQ(Overlap({0, 10, 0}, 2, Layer(0), true), (Log{"B"}));
    // Back on layer 0 first, so that only the disabled collider can explain A's absence from the
    // next result.
    a.SetLayer(0);
    a.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Overlap({0, 10, 0}, 2, Layer(0), true), (Log{"B"}));

    // The wall is the nearest solid along +z, so once it is inactive the ray should go on to the
    // one behind it.
    rt.GetActiveScene()->Find("Wall")->SetActive(false);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, kAll, false, hit));
    EXPECT_EQ(hit.collider->GetName(), "Far");
}

// Scale and rotation are set after the box is added. The result spans x 19.5 to 20.5, y -22 to -18
// and z -0.5 to 0.5, and the rays below are aimed at those faces.
TEST_F(Queries, ARayMeetsATurnedAndScaledBoxOnItsNearFaceButNotFromInside) {
    // Local half-size (2, 0.5, 0.5) turned a quarter about z: 0.5 wide along x, 2 tall along y.
    Engine::SceneObject& box =
        Add("Turned", {20, -20, 0}, {ColliderShape::Box, {1, 1, 1}, false, BodyKind::None, 0});
    box.GetTransform().SetLocalScale({4, 1, 1});
    box.GetTransform().SetRotation(glm::angleAxis(glm::half_pi<float>(), Vector3(0, 0, 1)));
    Frames(1);
    struct Ray {
        Vector3 origin, direction;
        float distance;  // below 0: no hit
        Vector3 normal;
    };
    // The slanted ray drops 4 in y for each 1 in z. At y = -18 it is still at z = 1, outside the
    // box, and it meets the z = 0.5 face after 2.5 such steps, each sqrt(17) long. The fourth ray
    // starts inside and must miss; the last passes 0.1 above the top.
    for (const Ray& ray : {Ray{{20, -10, 0}, {0, -1, 0}, 8.0f, {0, 1, 0}},
                           Ray{{10, -19, 0}, {1, 0, 0}, 9.5f, {-1, 0, 0}},
                           Ray{{20.2f, -10, 3}, {0, -4, -1}, std::sqrt(17.0f) * 2.5f, {0, 0, 1}},
                           Ray{{20, -20, 0}, {0, -1, 0}, -1.0f, {}},
                           Ray{{10, -17.9f, 0}, {1, 0, 0}, -1.0f, {}}}) {
        Engine::RaycastHit hit;
        const bool found = Physics::Raycast(ray.origin, ray.direction, 30, kAll, false, hit);
        ASSERT_EQ(found, ray.distance >= 0.0f) << ray.origin.x << ", " << ray.origin.y;
        if (!found) continue;
        EXPECT_EQ(hit.collider->GetName(), "Turned");
        EXPECT_NEAR(hit.distance, ray.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - ray.normal), 0.0f, 1e-4f);
        // The point must agree with the distance along the normalized direction, which the slanted
        // ray would expose if the raw direction were used.
        EXPECT_NEAR(glm::length(hit.point - (ray.origin + glm::normalize(ray.direction) * ray.distance)), 0.0f, 1e-4f);
    }
}

// A bullet-sized sphere at the origin swept 10 units along +z, meeting the layers the bullet
// layer touches, past one other collider.
struct SweepCase {
    const char* name;
    Vector3 position;  // of the other collider
    Part other;
    float distance;  // how far the sphere gets; below 0: it meets nothing
    // The identity rotation, with w first.
    Quaternion rotation{1, 0, 0, 0};
    bool triggers = true;
};

// Built on the plain scene and not on Queries, whose row along +z would stand in the way of these
// sweeps.
class SweepQuery : public PhysicsScene, public ::testing::WithParamInterface<SweepCase> {};

// The mask comes from the layer table in the world's settings, so the fence layer, switched off
// against bullets there, is left out.
bool SweepFromTheOrigin(const Vector3& motion, bool triggers, Engine::RaycastHit& hit) {
    return Physics::SweepSphere({0, 0, 0}, 0.2f, motion, Physics::LayersTouching(kBulletLayer), triggers, hit);
}

TEST_P(SweepQuery, MeetsTheFirstColliderOnItsPathThatItsMaskAndTriggerOptionLetItSee) {
    const SweepCase& c = GetParam();
    Engine::SceneObject& other = Add("Other", c.position, c.other);
    // Turned only after the collider exists, so the sweep has to use the rotated pose.
    other.GetTransform().SetRotation(c.rotation);
    Frames(1);
    Engine::RaycastHit hit;
    const bool met = SweepFromTheOrigin({0, 0, 10}, c.triggers, hit);
    if (c.distance < 0) {
        EXPECT_FALSE(met);
        EXPECT_EQ(hit.collider, nullptr);
        return;
    }
    ASSERT_TRUE(met);
    EXPECT_EQ(hit.collider->GetName(), "Other");
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The lone collider has no body, so stepping gives it no contact either and any entry would
    // have to come from the sweep.
    EXPECT_TRUE(log.empty()) << "a sweep reports no contact itself";
}

// Together with the moving sphere's 0.2 this gives a reach of 0.7, so a head-on contact at z = 5
// comes after 4.3.
const Part kTarget{ColliderShape::Sphere, {0.5f, 0, 0}, true, BodyKind::None, kZombieLayer};
// Takes the part by value, so the shared constant keeps its own layer.
Part WithLayer(Part part, int layer) {
    part.layer = layer;
    return part;
}
const Quaternion kLyingAlongX = glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1));
const Quaternion kTurned45 = glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0));

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepQuery,
    ::testing::Values(SweepCase{"TriggerOnItsPath", {0, 0, 5}, kTarget, 4.3f},
                      SweepCase{"TriggerNotAskedFor", {0, 0, 5}, kTarget, -1, {1, 0, 0, 0}, false},
                      SweepCase{"SolidOnItsPath", {0, 0, 5}, {ColliderShape::Box, {1, 1, 1}, false}, 4.3f, {1, 0, 0, 0}, false},
                      // A ray along the sphere's centre would pass this one by.
                      SweepCase{"GrazedByItsEdge", {0.6f, 0, 5}, kTarget, 5 - std::sqrt(0.49f - 0.36f)},
                      SweepCase{"BesideItsPath", {0.8f, 0, 5}, kTarget, -1},
                      SweepCase{"BeyondTheMove", {0, 0, 11}, kTarget, -1},
                      SweepCase{"OnALayerItDoesNotTouch", {0, 0, 5}, WithLayer(kTarget, kFenceLayer), -1},
                      SweepCase{"BehindIt", {0, 0, -3}, kTarget, -1},
                      SweepCase{"StartingInside", {0, 0.5f, 0}, kTarget, 0},
                      // Radius 0.3 and height 2 along the object's y, turned to lie along x: its side.
                      SweepCase{"CapsuleLyingAcross", {0.6f, 0, 5}, {ColliderShape::Capsule, {0.3f, 2, 0}, true}, 4.5f, kLyingAlongX},
                      // The same capsule upright, the centre of its top cap 0.25 below the sphere's path.
                      SweepCase{"CapsuleCapBeside", {0, -0.95f, 5}, {ColliderShape::Capsule, {0.3f, 2, 0}, true},
                                5 - std::sqrt(0.25f - 0.0625f)},
                      // A slab 0.5 thick turned 45 degrees about y: its face 0.45 / cos 45 before its centre.
                      SweepCase{"TurnedBox", {0, 0, 5}, {ColliderShape::Box, {2, 2, 0.5f}, false}, 5 - 0.45f * std::sqrt(2.0f),
                                kTurned45}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// Everything here sits at y = -30, far from the fixture's own colliders, so the wall that is met
// can only be the one added below, although the fixture has a namesake.
TEST_F(Queries, ASweepMeetsTheNearestOfManyTheLaterJoinedOfEqualsAndSeesChangesAtOnce) {
    // An offset of 0.3 against a reach of 0.7 gives contact at 3 - sqrt(0.4), about 2.37. The twin
    // ties with it exactly, and the middle one follows at about 5.37.
    Engine::SceneObject& near = Add("Near", {0.3f, -30, 3}, kTarget);
    Engine::SceneObject& twin = Add("Twin", {0.3f, -30, 3}, kTarget);  // the same spot, joined later
    Engine::SceneObject& middle = Add("Middle", {-0.3f, -30, 6}, kTarget);
    Add("Wall", {0, -30, 8}, {ColliderShape::Box, {40, 2, 1}, true, BodyKind::None, kZombieLayer});
    // 3 units to the side is well outside the reach of 0.7, so it should not turn up in any
    // answer.
    Add("Aside", {3, -30, 4}, kTarget);
    Frames(1);
    // Repeats the same sweep on each call, so a different answer can come only from the change
    // made just before.
    const auto next = [&] {
        Engine::RaycastHit hit;
        if (!Physics::SweepSphere({0, -30, 0}, 0.2f, {0, 0, 10}, Physics::LayersTouching(kBulletLayer), true, hit))
            return std::string("nothing");
        return hit.collider->GetName();
    };
    EXPECT_EQ(next(), "Twin");
    twin.SetLayer(kFenceLayer);  // within the frame, before any step
    EXPECT_EQ(next(), "Near");
    near.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(next(), "Middle");
    middle.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(next(), "Wall") << "the wide one, met however far along x it reaches";
    // Its rivals are disabled by now, so a return to a touching layer makes it the nearest again.
    twin.SetLayer(kZombieLayer);
    EXPECT_EQ(next(), "Twin");
}

}  // namespace
}  // namespace PhysicsTest
