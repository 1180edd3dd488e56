/*
 * Checks how a list of draw items becomes one instance array plus batches, each naming a mesh and
 * a run of instances. Build takes the items, the table of live meshes, and the viewer's position
 * and direction; the tests then read the opaque batches, the blended batches and the array they
 * share. Opaque items are grouped by mesh, while blended ones keep their depth order even if that
 * takes more batches.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/InstanceBatches.h"

namespace Engine {
namespace {

// Three meshes, as a renderer holds them.
struct Meshes {
    HandleTable<Mesh> table;
    MeshId id[3];
    Meshes() {
        for (MeshId& mesh : id) mesh = table.Acquire();
    }
};
// Shared by the tests and constant; the test that releases a mesh makes its own Meshes.
const Meshes kThree;
const HandleTable<Mesh>& ThreeMeshes = kThree.table;

// The z ends up in model[3].z, where the tests read it back to tell which item landed in which
// slot. In these tests an alpha of 1 gives an opaque item and 0.5 a blended one.
DrawItem Item(MeshId mesh, float z, glm::vec4 color = {1, 1, 1, 1}, bool castsShadow = true) {
    return {mesh, glm::translate(glm::mat4(1.0f), {0, 0, z}), color, castsShadow, false};
}
// Takes an index from 0 to 2 into the shared meshes instead of an id.
DrawItem Item(int mesh, float z, glm::vec4 color = {1, 1, 1, 1}, bool castsShadow = true) {
    return Item(kThree.id[mesh], z, color, castsShadow);
}

TEST(InstanceBatches, GroupsOpaqueItemsByMeshWithCastersFirst) {
    const DrawItem items[] = {
        Item(2, 1), Item(0, 2, {1, 0, 0, 1}, false), Item(2, 3, {1, 1, 1, 1}, false), Item(0, 4),
        Item(2, 5), Item(0, 6, {0, 1, 0, 1}),
    };
    InstanceBatches batches;
    batches.Build(items, ThreeMeshes, {0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(batches.GetOpaque().size(), 2u);
    const InstanceBatch& first = batches.GetOpaque()[0];
    const InstanceBatch& second = batches.GetOpaque()[1];
    // Mesh 0 comes first although an item of mesh 2 was submitted first.
    EXPECT_EQ(first.mesh, kThree.id[0]);
    EXPECT_EQ(first.count, 3u);
    // Casters lead the batch, so the first casterCount instances are exactly those that cast a
    // shadow.
    EXPECT_EQ(first.casterCount, 2u);
    EXPECT_EQ(second.mesh, kThree.id[2]);
    // Starts right after the three instances of mesh 0.
    EXPECT_EQ(second.first, 3u);
    EXPECT_EQ(second.count, 3u);
    EXPECT_EQ(second.casterCount, 2u);
    // Casters first, each group in submission order: mesh 0 gets z = 4, 6, then the non-caster at 2.
    const std::vector<InstanceData>& instances = batches.GetInstances();
    const float expectedZ[] = {4, 6, 2, 1, 5, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(instances[i].model[3].z, expectedZ[i]) << "instance " << i;
    EXPECT_EQ(instances[1].color, glm::vec4(0, 1, 0, 1)) << "instances carry their own colour";
    EXPECT_TRUE(batches.GetBlended().empty());
}

TEST(InstanceBatches, BatchCountFollowsMeshesNotItems) {
    for (int count : {1, 10, 1000}) {
        std::vector<DrawItem> items;
        for (int i = 0; i < count; ++i) items.push_back(Item(i % 3, float(i)));
        InstanceBatches batches;
        batches.Build(items, ThreeMeshes, {0, 0, 0}, {0, 0, 1});
        // One item can fill only one batch; 10 and 1000 items both end up in three.
        EXPECT_EQ(batches.GetOpaque().size(), std::size_t(std::min(count, 3)));
        EXPECT_EQ(batches.GetInstances().size(), std::size_t(count));
    }
}

TEST(InstanceBatches, MirroredTransformsGetTheirOwnBatch) {
    DrawItem mirrored = Item(1, 0);
    // A negative scale on one axis reverses the triangle winding, so these instances cannot share
    // a draw's face culling with the plain ones.
    mirrored.model = glm::scale(mirrored.model, {-1, 1, 1});
    const DrawItem items[] = {Item(1, 0), mirrored, Item(1, 1)};
    InstanceBatches batches;
    batches.Build(items, ThreeMeshes, {0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(batches.GetOpaque().size(), 2u);
    EXPECT_FALSE(batches.GetOpaque()[0].mirrored);
    // The plain items at z = 0 and 1 share a batch although the mirrored one was submitted between
    // them.
    EXPECT_EQ(batches.GetOpaque()[0].count, 2u);
    EXPECT_TRUE(batches.GetOpaque()[1].mirrored);
    EXPECT_EQ(batches.GetOpaque()[1].count, 1u);
}

TEST(InstanceBatches, BlendedItemsComeFarToNearInRunsOfOneMesh) {
    const glm::vec4 glass(1, 1, 1, 0.5f);
    const DrawItem items[] = {Item(0, 2, glass), Item(1, 9, glass), Item(1, 8, glass),
                              Item(0, 5, glass), Item(1, 3, glass), Item(2, 1)};
    InstanceBatches batches;
    // Seen from z = -10 looking along +z, so larger z is farther. Distance order wins over
    // grouping: 9, 8 (mesh 1), 5 (mesh 0), 3 (mesh 1), 2 (mesh 0).
    batches.Build(items, ThreeMeshes, {0, 0, -10}, {0, 0, 1});
    // The item of mesh 2 has full alpha, so it is the single opaque batch.
    ASSERT_EQ(batches.GetOpaque().size(), 1u);
    ASSERT_EQ(batches.GetBlended().size(), 4u);
    // Only neighbours in depth order with the same mesh join. Mesh 0 at 5 and at 2 stay apart
    // because mesh 1 at 3 lies between them.
    const int expectedMesh[] = {1, 0, 1, 0};
    const std::uint32_t expectedCount[] = {2, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(batches.GetBlended()[i].mesh, kThree.id[expectedMesh[i]]) << "run " << i;
        EXPECT_EQ(batches.GetBlended()[i].count, expectedCount[i]) << "run " << i;
    }
    const std::vector<InstanceData>& instances = batches.GetInstances();
    // The opaque instance at z = 1 precedes all blended ones in the shared array.
    const float expectedZ[] = {1, 9, 8, 5, 3, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(instances[i].model[3].z, expectedZ[i]) << "instance " << i;
    // Holds even though the glass items were made with castsShadow set.
    for (const InstanceBatch& batch : batches.GetBlended()) EXPECT_EQ(batch.casterCount, 0u);
}

TEST(InstanceBatches, SkipsItemsWhoseMeshIsGone) {
    Meshes meshes;
    meshes.table.Release(meshes.id[1]);
    // Two ids are dead here: one released above, and one that this table did not hand out.
    const DrawItem items[] = {Item(meshes.id[0], 0), Item(meshes.id[1], 0), Item(MeshId{7, 1}, 0),
                              Item(meshes.id[2], 0, {1, 1, 1, 0.5f})};
    InstanceBatches batches;
    batches.Build(items, meshes.table, {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(batches.GetSkippedCount(), 2u);
    // The first in submission order is reported, so the released mesh and not {7, 1}.
    EXPECT_EQ(batches.GetFirstSkippedMesh(), meshes.id[1]);
    // One opaque and one blended item survive.
    EXPECT_EQ(batches.GetInstances().size(), 2u);
}

}  // namespace
}  // namespace Engine
