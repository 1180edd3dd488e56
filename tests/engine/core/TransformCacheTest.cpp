// Transforms cache their world pose; every read after any change above them must still be what
// the chain of local values gives. Each case reads every cache first (so stale data would show),
// changes the hierarchy, and compares the world values of every level with a recomputation.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/core/Scene.h"

using namespace Engine;

namespace {

// A chain of three levels and a separate root. All four are moved and turned, and the scales
// differ between levels, so a skipped level or a wrong order of multiplication shows in the
// result.
struct Tree {
    // Has to stay the first member: the initialisers below run in declaration order and create
    // their objects in this scene.
    Scene scene{0, "s"};
    SceneObject* root = scene.CreateRoot("Root");
    SceneObject* mid = root->CreateChild("Mid");
    SceneObject* leaf = mid->CreateChild("Leaf");
    SceneObject* other = scene.CreateRoot("Other");

    Tree() {
        root->GetTransform().SetLocalPosition({1, 2, 3});
        root->GetTransform().SetLocalEulerAngles({0, 30, 0});
        root->GetTransform().SetLocalScale({2, 2, 2});
        mid->GetTransform().SetLocalPosition({0, 1, 4});
        mid->GetTransform().SetLocalEulerAngles({20, 0, 10});
        leaf->GetTransform().SetLocalPosition({3, 0, -1});
        leaf->GetTransform().SetLocalEulerAngles({0, -45, 0});
        leaf->GetTransform().SetLocalScale({1, 0.5f, 1});
        other->GetTransform().SetLocalPosition({-5, 0, 0});
        other->GetTransform().SetLocalEulerAngles({0, 90, 0});
    }
};

// World values straight from the local values of the chain, with no cache involved.
struct Expected {
    // Starts as identity, which is what a transform without a parent is composed with.
    Matrix4 matrix{1.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};
Expected Recompute(const Transform& t) {
    Expected above;
    if (const Transform* parent = t.GetParent()) above = Recompute(*parent);
    return {above.matrix * Math::TRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale()),
            above.rotation * t.GetLocalRotation(), above.scale * t.GetLocalScale()};
}

// The results are thrown away because the reading itself is what counts: it fills the caches, so a
// later change that fails to mark one of them leaves an old value to be caught.
void ReadEverything(const Transform& t) {
    (void)t.GetPosition();
    (void)t.GetRotation();
    (void)t.GetLossyScale();
    (void)t.LocalToWorld();
    (void)t.InverseTransformPoint({0, 0, 0});
    (void)t.GetWorldVersion();
}

// Allows a small absolute difference per axis, since cached and recomputed values may be rounded
// differently.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " axis " << i;
}

// Compares the world values a transform answers with Recompute, which reads nothing but local
// values and parents and so cannot share a stale cache with it.
void ExpectMatchesChain(const Transform& t) {
    SCOPED_TRACE(t.GetSceneObject().GetName());
    const Expected e = Recompute(t);
    // The fourth column of the world matrix is the position of the origin, that is, the
    // translation.
    ExpectNear(t.GetPosition(), Vector3(e.matrix[3]), "position");
    // q and -q stand for the same rotation, so the size of the dot product is compared with 1,
    // whatever its sign.
    EXPECT_NEAR(std::abs(glm::dot(t.GetRotation(), e.rotation)), 1.0f, 1e-5f) << "rotation";
    ExpectNear(t.GetLossyScale(), e.scale, "scale");
    for (int c = 0; c < 4; ++c) ExpectNear(Vector3(t.LocalToWorld()[c]), Vector3(e.matrix[c]), "matrix");
    // No component is zero, so each column of the matrix has a part in the result.
    const Vector3 local{0.5f, -2, 7};
    ExpectNear(t.TransformPoint(local), Vector3(e.matrix * Vector4(local, 1)), "transformed point");
    // The way out was compared with the chain just above, so a failure here points to the way
    // back.
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(local)), local, "inverse point");
    ExpectNear(t.Forward(), e.rotation * Math::Forward, "forward");
}

// One named edit of the tree. It may read between its own moves, which refreshes some caches and
// leaves others as they were.
struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
    bool leafTouched;  // whether the leaf's world version must change
};
// GoogleTest finds this by argument-dependent lookup and shows the name instead of the raw bytes
// of the struct.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class TransformCache : public ::testing::TestWithParam<Change> {};

}  // namespace

TEST_P(TransformCache, WorldReadsFollowEveryChangeAbove) {
    Tree tree;
    SceneObject* all[] = {tree.root, tree.mid, tree.leaf, tree.other};
    for (SceneObject* o : all) ReadEverything(o->GetTransform());
    // Taken after all the reads and before the change, so only the change can make a later version
    // differ.
    const uint32_t leafVersion = tree.leaf->GetTransform().GetWorldVersion();

    GetParam().apply(tree);

    for (SceneObject* o : all) ExpectMatchesChain(o->GetTransform());
    if (GetParam().leafTouched)
        EXPECT_NE(tree.leaf->GetTransform().GetWorldVersion(), leafVersion);
    else
        EXPECT_EQ(tree.leaf->GetTransform().GetWorldVersion(), leafVersion);
}

// Each row becomes a test named after its name field, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCache,
    ::testing::Values(
        Change{"Nothing", [](Tree&) {}, false},
        Change{"RootMoved",
               [](Tree& t) {
                   t.root->GetTransform().SetLocalPosition({4, 0, 0});
               },
               true},
        Change{"RootRotated",
               [](Tree& t) {
                   t.root->GetTransform().Rotate({0, 90, 0});
               },
               true},
        Change{"RootScaled",
               [](Tree& t) {
                   t.root->GetTransform().SetLocalScale({1, 3, 0.5f});
               },
               true},
        Change{"RootTranslatedTwice",
               [](Tree& t) {
                   t.root->GetTransform().Translate({1, 0, 0});
                   // The first move follows the root's own axes, the second the world's; with the
                   // root turned by 30 degrees these are not the same.
                   t.root->GetTransform().Translate({0, 0, 1}, Space::World);
               },
               true},
        Change{"MidMovedInWorldSpace",
               [](Tree& t) {
                   // The world position has to be turned into a local one under a root that is
                   // moved, turned and scaled by 2.
                   t.mid->GetTransform().SetPosition({9, 9, 9});
               },
               true},
        Change{"MidRotatedThenRootMoved",
               [](Tree& t) {
                   t.mid->GetTransform().SetRotation(Math::FromEuler({0, 0, 45}));
                   (void)t.leaf->GetTransform().GetPosition();
                   // The read just before refreshed the leaf after the mid's turn, so this move
                   // has to mark it stale a second time.
                   t.root->GetTransform().SetLocalPosition({0, -3, 0});
               },
               true},
        Change{"OnlyTheLeafMatrixReadBeforeTheRootMoved",
               [](Tree& t) {
                   t.mid->GetTransform().Translate({0, 1, 0});
                   (void)t.leaf->GetTransform().LocalToWorld();
                   // Between the two moves only the leaf's matrix was asked for. Whatever that
                   // read left unrefreshed, this move still has to reach each of the leaf's world
                   // values.
                   t.root->GetTransform().SetLocalPosition({7, 0, 0});
               },
               true},
        Change{"LeafPositionReadAloneThenTheLeafAndItsParentMoved",
               [](Tree& t) {
                   t.leaf->GetTransform().Translate({0, 1, 0});
                   (void)t.leaf->GetTransform().GetPosition();
                   t.leaf->GetTransform().SetLocalPosition({1, 1, 1});
                   (void)t.leaf->GetTransform().GetPosition();
                   // The leaf was moved and read twice by itself while the mid stood still; now
                   // the change comes from the parent, and the leaf must take it up as well.
                   t.mid->GetTransform().Rotate({0, 30, 0});
               },
               true},
        Change{"MidScaledAfterItsLeafMoved",
               [](Tree& t) {
                   t.leaf->GetTransform().Translate({0, 1, 0});
                   // The leaf is stale from its own move when this scale changes and nothing has
                   // read it since, so both changes have to show in the next read.
                   t.mid->GetTransform().SetLocalScale({2, 1, 1});
               },
               true},
        Change{"LeafReparentedKeepingItsWorldPose",
               [](Tree& t) { t.leaf->GetTransform().SetParent(&t.other->GetTransform()); }, true},
        Change{"LeafReparentedThenNewParentMoved",
               [](Tree& t) {
                   // Without a second argument the world pose is kept, so the leaf gets new local
                   // values under its new parent; the move after it then has to carry the leaf
                   // along.
                   t.leaf->GetTransform().SetParent(&t.other->GetTransform());
                   t.other->GetTransform().Translate({0, 0, 2});
               },
               true},
        Change{"LeafReparentedKeepingItsLocalPose",
               [](Tree& t) { t.leaf->GetTransform().SetParent(&t.other->GetTransform(), false); }, true},
        Change{"MidDetachedToTheRoot", [](Tree& t) { t.mid->GetTransform().SetParent(nullptr, false); },
               true},
        Change{"OtherMoved",
               [](Tree& t) {
                   // The leaf does not hang under this object, so its version must hold still.
                   // Besides the row that changes nothing, this is the only one to expect that.
                   t.other->GetTransform().SetLocalPosition({0, 5, 0});
               },
               false}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST(TransformCacheVersion, StaysPutWhileNothingMovesAndChangesWithAParentsMove) {
    Tree tree;
    const Transform& leaf = tree.leaf->GetTransform();
    const uint32_t before = leaf.GetWorldVersion();
    for (int i = 0; i < 3; ++i) ReadEverything(leaf);
    // Reading fills caches but is no change, so it must not raise the version.
    EXPECT_EQ(leaf.GetWorldVersion(), before);
    tree.root->GetTransform().Translate({1, 0, 0});
    const uint32_t moved = leaf.GetWorldVersion();
    EXPECT_NE(moved, before);
    // A second move before anyone reads marks nothing new, yet the next answer still differs.
    tree.mid->GetTransform().Translate({1, 0, 0});
    tree.root->GetTransform().Translate({1, 0, 0});
    EXPECT_NE(leaf.GetWorldVersion(), moved);
}

TEST(TransformSceneStamp, MovesWithEveryChangeInItsSceneAndWithTheObjectWhenItChangesScenes) {
    Tree tree;
    Scene elsewhere{1, "elsewhere"};
    SceneObject* stranger = elsewhere.CreateRoot("Stranger");
    const Transform& leaf = tree.leaf->GetTransform();
    const auto stamp = leaf.GetSceneStamp();
    EXPECT_EQ(tree.other->GetTransform().GetSceneStamp(), stamp) << "one stamp for the scene";
    stranger->GetTransform().Translate({1, 0, 0});
    // Creating an object moves its scene's stamp too, so this is a second change that must stay
    // within the other scene.
    stranger->CreateChild("Newcomer");
    EXPECT_EQ(leaf.GetSceneStamp(), stamp) << "changes in another scene";

    // An edit to another object, a new child and a reparent: each has to move the stamp the leaf
    // reads, even where the leaf's own pose stays as it was. The last one also puts the leaf under
    // the other root, which the move between scenes below relies on.
    const std::function<void()> changes[] = {
        [&] { tree.other->GetTransform().SetLocalScale({2, 2, 2}); },
        [&] { tree.mid->CreateChild("Late"); },
        [&] { tree.leaf->GetTransform().SetParent(&tree.other->GetTransform()); },
    };
    for (const auto& change : changes) {
        // Read anew in each round, so every change is measured against the stamp the one before it
        // left.
        const auto before = leaf.GetSceneStamp();
        change();
        EXPECT_NE(leaf.GetSceneStamp(), before);
        EXPECT_EQ(tree.root->GetTransform().GetSceneStamp(), leaf.GetSceneStamp());
    }

    const auto before = leaf.GetSceneStamp();
    // Hands the released root straight to the other scene. The leaf goes along beneath it, while
    // the first root and the mid stay behind.
    elsewhere.AdoptRoot(tree.scene.ReleaseRoot(*tree.other));
    EXPECT_NE(leaf.GetSceneStamp(), before) << "the leaf went with its root";
    EXPECT_EQ(leaf.GetSceneStamp(), stranger->GetTransform().GetSceneStamp());
    EXPECT_NE(tree.root->GetTransform().GetSceneStamp(), leaf.GetSceneStamp());
}

TEST(TransformCacheVersion, AChildCreatedUnderACachedParentReadsItsPose) {
    Tree tree;
    ReadEverything(tree.leaf->GetTransform());
    // Created under a parent whose caches are full, it must take that parent's pose into account
    // and not answer from its own local values alone.
    SceneObject* late = tree.leaf->CreateChild("Late");
    late->GetTransform().SetLocalPosition({1, 1, 1});
    ExpectMatchesChain(late->GetTransform());
    // The check above has read the new child, so this turn has to reach a filled cache three
    // levels down.
    tree.root->GetTransform().Rotate({0, 0, 30});
    ExpectMatchesChain(late->GetTransform());
}

namespace {

// Starting scales for the root and the mid with a later scale for the root, so that a move is
// tried on both sides of the change.
struct ScaleChange {
    const char* name;
    Vector3 rootScale, midScale;
    Vector3 rootScaleAfter;  // set between two moves, with nothing read in between
};
void PrintTo(const ScaleChange& c, std::ostream* out) { *out << c.name; }

// A move in the leaf's own axes shifts its world position by its world rotation times the offset,
// whatever the scales above, and stays so when a scale above changes between two moves.
void ExpectTranslateMovesAlongWorldAxes(Transform& t, const Vector3& offset) {
    // Taken before the move, because the expected position builds on the old pose. Under a total
    // scale of 2, for example, the local position may change by only half the offset's length for
    // the world position to shift by all of it.
    const Expected before = Recompute(t);
    t.Translate(offset);
    ExpectNear(t.GetPosition(), Vector3(before.matrix[3]) + before.rotation * offset, "moved position");
}

class TranslateUnderScales : public ::testing::TestWithParam<ScaleChange> {};

}  // namespace

TEST_P(TranslateUnderScales, MovesAlongTheWorldAxesBeforeAndAfterAScaleAboveChanges) {
    Tree tree;
    tree.root->GetTransform().SetLocalScale(GetParam().rootScale);
    tree.mid->GetTransform().SetLocalScale(GetParam().midScale);
    Transform& leaf = tree.leaf->GetTransform();
    const Vector3 offset{1, 2, -3};
    ExpectTranslateMovesAlongWorldAxes(leaf, offset);
    // Moves without a check, so nobody reads the leaf's world pose before the scale above it
    // changes; the next move starts from both changes at once.
    leaf.Translate(offset);
    tree.root->GetTransform().SetLocalScale(GetParam().rootScaleAfter);
    ExpectTranslateMovesAlongWorldAxes(leaf, offset);
    // The mid has only the root's scale above it. Moving it carries the leaf along, so the leaf is
    // compared with its chain last.
    ExpectTranslateMovesAlongWorldAxes(tree.mid->GetTransform(), offset);
    ExpectMatchesChain(leaf);
}

// The root's scale stays uniform, changes sign, or passes between uniform and uneven in either
// direction. In the last row the uneven scale sits on the mid, between the root and the leaf.
INSTANTIATE_TEST_SUITE_P(
    Scales, TranslateUnderScales,
    ::testing::Values(ScaleChange{"Unit", {1, 1, 1}, {1, 1, 1}, {3, 3, 3}},
                      ScaleChange{"Uniform", {2, 2, 2}, {0.5f, 0.5f, 0.5f}, {3, 3, 3}},
                      ScaleChange{"MirroredUniform", {-2, -2, -2}, {1, 1, 1}, {2, 2, 2}},
                      ScaleChange{"UniformBecomesNonUniform", {2, 2, 2}, {1, 1, 1}, {1, 3, 0.5f}},
                      ScaleChange{"NonUniformBecomesUniform", {1, 3, 0.5f}, {2, 2, 2}, {2, 2, 2}},
                      ScaleChange{"NonUniformInTheMiddle", {1, 1, 1}, {1, 0.5f, 1}, {4, 4, 4}}),
    [](const ::testing::TestParamInfo<ScaleChange>& info) { return std::string(info.param.name); });

TEST(TranslateUnderScales, FollowsANewParentAfterAReparent) {
    Tree tree;
    Transform& leaf = tree.leaf->GetTransform();
    // Made under the mid, so whatever this move leaves cached belongs to the old parent.
    ExpectTranslateMovesAlongWorldAxes(leaf, {1, 0, 0});
    tree.other->GetTransform().SetLocalScale({5, 5, 5});
    // The local pose is kept, so the leaf's world pose jumps to the new parent's, with its scale
    // of 5 and its turn of 90 degrees.
    leaf.SetParent(&tree.other->GetTransform(), false);
    ExpectTranslateMovesAlongWorldAxes(leaf, {1, 0, 0});
    tree.other->GetTransform().SetLocalScale({1, 2, 1});
    // The offset has a y part because y is the axis whose scale just became 2, and the turns of
    // the leaf and its parent, both about y, leave that axis where it is.
    ExpectTranslateMovesAlongWorldAxes(leaf, {0, 1, 1});
}
