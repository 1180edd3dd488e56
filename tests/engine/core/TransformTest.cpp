/*
 * Checks a Transform's rotation, position, scale and sibling order through the values it reports
 * back. The rotation tests work on a lone SceneObject, while those about parents and siblings need
 * a Runtime to build a small scene. Steps within a test share the same objects, so each expected
 * value depends on the calls before it and the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/core/Runtime.h"

using namespace Engine;

namespace {
// The tolerance is absolute and applies to each component on its own. Failures are reported at
// these lines, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesAreDegreesInTheLeftHandedConvention) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
        Vector3 up;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   // yaw right: forward turns to +x
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // roll: up leans to -x
    };
    for (const Case& c : cases) {
        SceneObject o;
        o.GetTransform().SetEulerAngles(c.euler);
        ExpectNear(o.GetTransform().Forward(), c.forward);
        ExpectNear(o.GetTransform().Up(), c.up);
        ExpectNear(o.GetTransform().GetEulerAngles(), c.euler);
    }
    // Turning about all three axes at once also checks that yaw comes back as 200 and not as the
    // equivalent -160; the mixed angles get a wider tolerance.
    SceneObject o;
    o.GetTransform().SetEulerAngles({30, 200, 10});
    ExpectNear(o.GetTransform().GetEulerAngles(), {30, 200, 10}, 1e-3f);
}

// Euler angles are the three turns about the world's axes composed, to the last bit: results
// (kills, cash) are compared bit for bit between builds, so a shortcut may not move a rounding.
TEST(Transform, EulerAnglesComposeTheirAxisTurnsExactly) {
    // Negative zeros, a tiny angle and turns beyond 360 degrees are inputs where skipping a zero
    // axis or wrapping an angle could change the result's bits.
    const Vector3 cases[] = {
        {0, 0, 0},       {-0.0f, 0, -0.0f}, {0, 37.5f, 0},  {0, -123.25f, -0.0f}, {12, 0, 0},
        {0, 0, -77.7f},  {30, 200, 10},     {-45, 0, 180},  {1e-30f, 90, 0},      {359.9f, -720, 0.001f},
    };
    for (const Vector3& e : cases) {
        // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
        const Quaternion expected =
            Math::AngleAxis(e.y, Math::Up) * Math::AngleAxis(e.x, Math::Right) * Math::AngleAxis(e.z, Math::Forward);
        const Quaternion got = Math::FromEuler(e);
        // Comparing bits tells -0.0 from 0.0, which a float comparison treats as equal.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(expected[i]))
                << "euler (" << e.x << ", " << e.y << ", " << e.z << ") component " << i;
    }
}

TEST(Transform, WorldValuesFollowTheParentAndReparentingKeepsTheWorldPose) {
    Runtime rt;
    SceneObject *parent = nullptr, *child = nullptr, *other = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        parent = s.CreateRoot("Parent");
        other = s.CreateRoot("Other");
        child = parent->CreateChild("Child");
    });
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), yawed to (2, 0, 0), then moved by the
    // parent's (10, 0, 0) to give (12, 0, 0).
    child->GetTransform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->GetTransform().GetPosition(), {12, 0, 0});
    ExpectNear(child->GetTransform().Forward(), {1, 0, 0});

    // Other is still at the identity pose, so keeping the world pose leaves the child with local
    // position (12, 0, 0) and scale 2, which the next step starts from.
    child->GetTransform().SetParent(&other->GetTransform());
    ExpectNear(child->GetTransform().GetPosition(), {12, 0, 0});
    ExpectNear(child->GetTransform().GetLossyScale(), {2, 2, 2});
    EXPECT_EQ(parent->GetTransform().GetChildCount(), 0);
    EXPECT_EQ(other->GetTransform().GetChild(0), &child->GetTransform());

    // With false the local (12, 0, 0) stays: scaled to (24, 0, 0), yawed to (0, 0, -24), then
    // moved to (10, 0, -24).
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    ExpectNear(child->GetTransform().GetLocalPosition(), {12, 0, 0}, 1e-3f);
    ExpectNear(child->GetTransform().GetPosition(), {10, 0, -24}, 1e-3f);  // the local pose is kept
}

TEST(Transform, TranslateRotateAroundAndLookAt) {
    SceneObject o;
    Transform& t = o.GetTransform();
    t.SetEulerAngles({0, 90, 0});
    // Without a Space argument the move follows the object's own axes, so 2 along its forward is 2
    // along world x.
    t.Translate({0, 0, 2});
    ExpectNear(t.GetPosition(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear(t.GetPosition(), {2, 0, 2});
    t.SetPosition({1, 0, 0});
    // Yaw 90 carries the offset (1, 0, 0) from the pivot to (0, 0, -1), just as it carries +x to
    // -z.
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.GetPosition(), {0, 0, -1});
    t.LookAt({0, 0, 5});
    ExpectNear(t.Forward(), {0, 0, 1});
    t.Rotate({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
}

TEST(Transform, SiblingOrder) {
    Runtime rt;
    SceneObject* parent = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        parent = s.CreateRoot("P");
        for (const char* n : {"a", "b", "c"}) parent->CreateChild(n);
    });
    // Reads the children afresh on each call, so the string shows their order at that moment.
    auto names = [&] {
        std::string out;
        for (int i = 0; i < parent->GetTransform().GetChildCount(); ++i)
            out += parent->GetTransform().GetChild(i)->GetSceneObject().GetName();
        return out;
    };
    parent->GetTransform().GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    parent->GetTransform().GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(names(), "abc");
    // The index is the place after the move: "a" leaves the front of "abc" and lands at 1, giving
    // "bac".
    parent->GetTransform().GetChild(0)->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bac");
    EXPECT_EQ(parent->GetTransform().Find("c")->GetSiblingIndex(), 2);
}
