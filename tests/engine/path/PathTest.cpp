/*
 * Exercises the path component inside a running scene: anchors are given in the object's local
 * space, and answers come back in world space. The fixture sets up a parent, a track object and a
 * straight path of length 10; each test then moves a transform or edits the path and asks again.
 * Edits must show in the next answer and be announced through OnPathChanged. Unusable tangents or
 * spacing are accepted by the setters, then reported and replaced when the path is next queried.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <vector>

#include "PathTestShapes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/path/Path.h"

namespace {

using Engine::EndOfPathInstruction;
using Engine::Path;
using Engine::PathTangent;
using Engine::Vector3;
using PathTest::Near;

/// A scene with one path on an object named "Track" under a root named "Tracks".
class PathComponent : public ::testing::Test {
protected:
    // The path starts with anchors at z = 0, 5 and 10, and the expected values in the tests build
    // on these. The objects are made by the scene; the fixture only keeps pointers to them.
    void SetUp() override {
        rt.CreateSceneNow(4, [&](Engine::Scene& scene) {
            parent = scene.CreateRoot("Tracks");
            track = parent->CreateChild("Track");
            path = track->AddComponent<Path>();
        });
        const auto line = PathTest::LineAlongZ(10);
        path->SetAnchors(line);
    }

    Engine::Runtime rt;
    Engine::SceneObject* parent = nullptr;
    Engine::SceneObject* track = nullptr;
    Path* path = nullptr;
};

TEST_F(PathComponent, AnswersInWorldSpaceThroughItsTransform) {
    track->GetTransform().SetLocalPosition({5, 0, 0});
    track->GetTransform().SetLocalEulerAngles({0, 90, 0});  // local +z is world +x
    EXPECT_NEAR(path->GetLength(), 10, 1e-3f);
    EXPECT_TRUE(Near(path->GetPointAtDistance(0), {5, 0, 0}, 1e-4f));
    // Stop is spelled out because looping would map the full length back to the start.
    EXPECT_TRUE(Near(path->GetPointAtDistance(10, EndOfPathInstruction::Stop), {15, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(path->GetDirectionAtDistance(4), {1, 0, 0}, 1e-4f));
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::abs(glm::dot(path->GetRotationAtDistance(4), track->GetTransform().GetRotation())), 1,
                1e-5f);
    // The nearest point on the line is (12, 0, 0), and the path starts at x = 5, so the distance
    // is 12 - 5 = 7.
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({12, 3, 1}), 7, 1e-3f);
    EXPECT_TRUE(Near(path->GetClosestPointOnPath({12, 3, 1}), {12, 0, 0}, 1e-3f));
}

TEST_F(PathComponent, FollowsItsObjectAndParentWhenTheyMove) {
    EXPECT_TRUE(Near(path->GetPointAtDistance(3), {0, 0, 3}, 1e-4f));
    track->GetTransform().SetLocalPosition({0, 2, 0});
    EXPECT_TRUE(Near(path->GetPointAtDistance(3), {0, 2, 3}, 1e-4f));
    parent->GetTransform().SetLocalPosition({-4, 0, 0});
    EXPECT_TRUE(Near(path->GetPointAtDistance(3), {-4, 2, 3}, 1e-4f));
    EXPECT_TRUE(Near(path->GetVertexPath().GetPoints().front(), {-4, 2, 0}, 1e-4f));

    // Moved under another parent, keeping its local pose: the chain changed, not a version.
    Engine::SceneObject* other = rt.CreateObject("Other");
    other->GetTransform().SetLocalPosition({0, 0, 50});
    // Passing false keeps the local position (0, 2, 0), so distance 3 lands at z = 50 + 3. After
    // the half turn below, the path runs the other way and the same distance gives 50 - 3 = 47.
    track->GetTransform().SetParent(&other->GetTransform(), false);
    EXPECT_TRUE(Near(path->GetPointAtDistance(3), {0, 2, 53}, 1e-4f));
    other->GetTransform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(Near(path->GetPointAtDistance(3), {0, 2, 47}, 1e-4f));
}

TEST_F(PathComponent, ScaleStretchesTheLengthButSpacingStaysInWorldUnits) {
    track->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(path->GetLength(), 20, 1e-3f);
    // 20 world units at 0.1 apart make 200 steps and so 201 vertices. Sampling in local space and
    // scaling afterwards would leave only 101, spaced 0.2 apart.
    EXPECT_EQ(path->GetVertexPath().GetVertexCount(), 201);
}

TEST_F(PathComponent, NormalIsTheObjectsUp) {
    track->GetTransform().SetLocalEulerAngles({0, 0, 90});  // rolled: up becomes world -x
    // The path runs along the axis of the roll, so its direction stays the same and only the
    // normal turns.
    EXPECT_TRUE(Near(path->GetNormalAtDistance(5), {-1, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(path->GetRotationAtDistance(5) * Engine::Math::Up, {-1, 0, 0}, 1e-4f));
}

struct EditCase {
    const char* name;
    std::function<void(Path&)> edit;
    bool raises;
};

TEST_F(PathComponent, EditsRaiseOnPathChanged) {
    const std::vector<Vector3> square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const std::vector<PathTangent> zeroHandles(4);
    // The cases run in order on one path and build on each other: the first sets four anchors,
    // which is why four handles match later and why index 4 is the first one past the end.
    const EditCase cases[] = {
        {"SetAnchors", [&](Path& p) { p.SetAnchors(square); }, true},
        {"MoveAnchor",
         [](Path& p) {
             EXPECT_TRUE(p.MoveAnchor(1, {0, 1, 5}));
         },
         true},
        {"SetClosed", [](Path& p) { p.SetClosed(true); }, true},
        {"SetSpacing", [](Path& p) { p.SetSpacing(0.5f); }, true},
        {"SetTangents", [&](Path& p) { p.SetTangents(zeroHandles); }, true},
        {"SetAutoTangents", [](Path& p) { p.SetAutoTangents(true); }, true},
        {"MoveAnchor past the end",
         [](Path& p) {
             EXPECT_FALSE(p.MoveAnchor(4, {1, 1, 1}));
         },
         false},
        {"MoveAnchor below zero",
         [](Path& p) {
             EXPECT_FALSE(p.MoveAnchor(-1, {1, 1, 1}));
         },
         false},
        {"a query", [](Path& p) { p.GetPointAtDistance(3); }, false},
    };
    int raised = 0;
    path->OnPathChanged.Subscribe(Engine::Action::FromCallable([counter = &raised] { ++*counter; }));
    for (const EditCase& c : cases) {
        // Comparing with the count before the edit demands exactly one call per successful edit,
        // so a double notification fails too.
        const int before = raised;
        c.edit(*path);
        EXPECT_EQ(raised - before, c.raises ? 1 : 0) << c.name;
    }
}

TEST_F(PathComponent, MoveAnchorOutOfRangeChangesNothing) {
    EXPECT_FALSE(path->MoveAnchor(3, {9, 9, 9}));
    EXPECT_NEAR(path->GetLength(), 10, 1e-3f);
    ASSERT_EQ(path->GetAnchors().size(), 3u);
}

// A listener re-anchoring itself when the path changes must already see the new shape.
TEST_F(PathComponent, ListenersSeeTheEditedPath) {
    struct Listener {
        Path* path;
        // No distance along a path is negative, so -1 shows that the callback has not run yet.
        float distance = -1;
        void OnPathChanged() { distance = path->GetClosestDistanceAlongPath({0, 0, 4}); }
    } listener{path};
    // Asking before the edit makes the path work out its old shape; a listener that was served
    // stale data would then see 4.
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({0, 0, 4}), 4, 1e-3f);
    path->OnPathChanged.Subscribe(&listener, &Listener::OnPathChanged);
    // The new line starts at z = -6, so z = 4 lies 10 along it.
    path->SetAnchors(std::vector<Vector3>{{0, 0, -6}, {0, 0, 10}});
    EXPECT_NEAR(listener.distance, 10, 1e-3f);
    path->OnPathChanged.Unsubscribe(&listener, &Listener::OnPathChanged);
    // This edit would bring the answer back to 4; staying at 10 proves that the listener is no
    // longer called.
    path->MoveAnchor(0, {0, 0, 0});
    EXPECT_NEAR(listener.distance, 10, 1e-3f);
}

TEST_F(PathComponent, GivenTangentsShapeTheCurve) {
    const std::vector<Vector3> square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    path->SetAnchors(square);
    path->SetClosed(true);
    const float smoothLength = path->GetLength();
    // Zero handles turn the sides into straight lines, 4 × 10 = 40. The circle through the corners
    // has radius 5√2, about 7.07, and a length of about 44.4.
    path->SetTangents(std::vector<PathTangent>(4));
    EXPECT_NEAR(path->GetLength(), 40, 1e-3f);
    // Automatic tangents round the corners onto the circle through them.
    EXPECT_NEAR(smoothLength, 2 * std::numbers::pi_v<float> * 5 * std::numbers::sqrt2_v<float>, 0.05f);
    path->SetAutoTangents(true);
    EXPECT_NEAR(path->GetLength(), smoothLength, 1e-4f);
}

TEST_F(PathComponent, TangentsThatDoNotMatchTheAnchorsAreReported) {
    path->SetTangents(std::vector<PathTangent>(1));  // three anchors
    // Counting starts after the setter has run, so the one error expected below comes from the
    // query.
    Engine::LogCounter log;
    const float length = path->GetLength();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_GT(length, 9.9f);  // still a usable path
    path->GetLength();
    track->GetTransform().SetLocalPosition({1, 0, 0});
    path->GetLength();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);  // once per change, not per query or move
    // The edit leaves the single tangent mismatched with three anchors, so the next query reports
    // it again.
    path->MoveAnchor(0, {0, 0, 1});
    path->GetLength();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
}

TEST_F(PathComponent, SpacingThatIsNotPositiveIsReportedAndReplaced) {
    path->SetSpacing(0);
    Engine::LogCounter log;
    EXPECT_NEAR(path->GetVertexPath().GetSpacing(), Engine::VertexPath::kDefaultSpacing, 1e-5f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(PathComponent, CloneCarriesTheShapeAndNotTheListeners) {
    path->SetClosed(true);
    path->SetSpacing(0.25f);
    int raised = 0;
    path->OnPathChanged.Subscribe(Engine::Action::FromCallable([counter = &raised] { ++*counter; }));
    Path* clone = rt.Instantiate(*path);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsClosed());
    EXPECT_EQ(clone->GetSpacing(), 0.25f);
    EXPECT_NEAR(clone->GetLength(), path->GetLength(), 1e-4f);
    // Only the clone is stretched, from z = 10 to 30. The original must keep its length, and its
    // listener must stay silent because subscriptions are not copied.
    clone->MoveAnchor(2, {0, 0, 30});
    EXPECT_EQ(raised, 0);
    EXPECT_GT(clone->GetLength(), path->GetLength() + 10);
}

TEST(PathRegistration, SceneFilesCanCreateIt) {
    // The lookup uses the text name, so renaming the registration would break scenes that refer to
    // it.
    const auto* entry = Engine::ComponentRegistry::Find("Path");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->create()->GetClassName(), "Path");
}

}  // namespace
