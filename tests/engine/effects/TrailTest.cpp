// A trail records where its object goes, forgets what is older than its time, and empties on Clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/effects/Trail.h"
#include "tests/support/FieldPoke.h"

namespace Engine {
namespace {


class TrailTest : public ::testing::Test {
protected:
    /// A root "Train" at the origin whose child "Tail" (one unit up) carries the trail.
    Trail* MakeTrail(int maxPoints = 128) {
        Trail* trail = nullptr;
        runtime.CreateSceneNow(4, [&](Scene& scene) {
            SceneObject* tail = scene.CreateRoot("Train")->CreateChild("Tail");
            tail->GetTransform().SetLocalPosition({0, 1, 0});
            trail = tail->AddComponent<Trail>();
            Testing::FieldPoke::Set(*trail, "_maxPoints", maxPoints);
        });
        return trail;
    }
    /// Moves the train along +x by `step` before each of `frames` frames.
    void Drive(Trail* trail, float step, int frames) {
        Transform& train = *trail->GetTransform().GetParent();
        for (int i = 0; i < frames; ++i) {
            train.Translate({step, 0, 0}, Space::World);
            runtime.Step(1.0 / 60);
        }
    }

    Runtime runtime;
};

TEST_F(TrailTest, RecordsTheWorldPositionEachTimeItHasMovedFarEnough) {
    Trail* trail = MakeTrail();
    Drive(trail, 0.06f, 20);  // steps shorter than the minimum distance (0.1): every other one records
    const auto points = trail->GetPoints();
    ASSERT_EQ(points.size(), 10u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, 0.06f + 0.12f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(points[i].y, 1);  // world position: the child's offset counts
    }

    trail->GetSceneObject().SetActive(false);  // an inactive trail records nothing
    Drive(trail, 0.5f, 4);
    EXPECT_EQ(trail->GetPoints().size(), 10u);
}

TEST_F(TrailTest, DropsPointsOlderThanItsTime) {
    Trail* trail = MakeTrail();
    Drive(trail, 0.2f, 60);  // 12 units a second for a second
    const auto points = trail->GetPoints();
    ASSERT_GE(points.size(), 29u);
    ASSERT_LE(points.size(), 31u);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_LE(trail->GetPointAge(i), 0.5f + 1e-4f);
    EXPECT_NEAR(points.front().x, points.back().x - 12 * 0.5f, 0.21f);

    Time::SetTimeScale(0);  // frozen time: nothing ages
    Drive(trail, 0, 60);
    EXPECT_EQ(trail->GetPoints().size(), points.size());

    Time::SetTimeScale(1);  // standing still, the trail shrinks away
    Drive(trail, 0, 40);
    EXPECT_LE(trail->GetPoints().size(), 1u);
}

TEST_F(TrailTest, ClearEmptiesItSoItStartsAfreshWhereItIs) {
    Trail* trail = MakeTrail();
    Drive(trail, 0.2f, 10);
    ASSERT_FALSE(trail->GetPoints().empty());
    trail->Clear();
    EXPECT_TRUE(trail->GetPoints().empty());

    trail->GetTransform().GetParent()->SetPosition({50, 0, 0});
    runtime.Step(1.0 / 60);
    ASSERT_EQ(trail->GetPoints().size(), 1u);
    EXPECT_EQ(trail->GetPoints()[0], Vector3(50, 1, 0));
}

TEST_F(TrailTest, AFullRingKeepsTheNewestPointsInOrder) {
    Trail* trail = MakeTrail(8);
    Drive(trail, 0.2f, 21);
    const auto points = trail->GetPoints();
    ASSERT_EQ(points.size(), 8u);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(points[i].x, 0.2f * static_cast<float>(14 + i), 1e-3f);
}

}  // namespace
}  // namespace Engine
