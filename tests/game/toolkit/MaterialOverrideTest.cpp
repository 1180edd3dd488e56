/*
 * Checks how per-object overrides reach a mesh renderer while the shared materials stay as they
 * are, and how fast a Rotator turns. Make builds an object with the given material slots and
 * override records, and wakes it only when both are in place. The tests then read the outcome back
 * through ResolveColor and HasPropertyBlock. Setters take the index of a record in the override
 * list, whereas the renderer's own calls take the index of a material slot.
 */
#include <gtest/gtest.h>

#include "game/toolkit/MaterialPropertyOverride.h"
#include "game/toolkit/Rotator.h"
#include "tests/support/GameHarness.h"

using namespace _Tools::Helpers;
using Engine::Color;

namespace {
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// The materials hang on an object of their own outside the scene, so the scene only refers to
// them.
struct Fixture : ::testing::Test {
    Testing::GameHarness h;
    Engine::SceneObject assets{"Assets"};
    Engine::Material* matA = assets.AddComponent<Engine::Material>();
    Engine::Material* matB = assets.CreateChild("B")->AddComponent<Engine::Material>();
    Engine::MeshRenderer* renderer = nullptr;
    MaterialPropertyOverride* mpo = nullptr;

    // Grey is used by no override, so reading grey means that the shared material shows through.
    void SetUp() override { matA->SetColor(kGrey); }
    static ShaderPropertyValue ColorValue(const char* name, Color c) {
        ShaderPropertyValue v;
        v.propertyName = name;
        v.colorValue = c;
        return v;
    }
    // Builds the object; `records` become the override list, set before it wakes.
    void Make(std::vector<Engine::Material*> slots, std::vector<MaterialOverride> records) {
        h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
            Engine::SceneObject* o = s.CreateRoot("Zombie");
            renderer = o->AddComponent<Engine::MeshRenderer>();
            std::vector<Engine::Ref<Engine::Material>> refs(slots.begin(), slots.end());
            renderer->SetSharedMaterials(refs);
            // Switched off before the component is added, so it does not wake until its records
            // and its renderer are set.
            o->SetActive(false);
            mpo = o->AddComponent<MaterialPropertyOverride>();
            mpo->MaterialOverrides() = std::move(records);
        });
        SetRenderer();
        // Wakes the component, which applies the records it now holds; the tests rely on that and
        // do not apply them themselves at first.
        mpo->GetSceneObject().SetActive(true);
    }
    void SetRenderer();
    static MaterialOverride Record(Engine::Material* m, bool active, std::vector<ShaderPropertyValue> values) {
        MaterialOverride r;
        r.material = m;
        r.isActive = active;
        r.propertyOverrides = std::move(values);
        return r;
    }
};
}  // namespace

#include "tests/support/FieldPoke.h"
// Defined down here because it needs FieldPoke, which is included after the fixture. It sets the
// private field by name, so renaming _renderer has to be matched here.
void Fixture::SetRenderer() { Testing::FieldPoke::Set(*mpo, "_renderer", renderer); }

using MaterialOverrides = Fixture;

TEST_F(MaterialOverrides, OneSlotShowsTheOverrideAndASetterReappliesAtOnce) {
    Make({matA}, {Record(matA, true, {ColorValue("_Color", kRed)})});
    EXPECT_EQ(renderer->ResolveColor(0), kRed);
    // The last argument is the index of the record, here the only one.
    mpo->SetColorProperty("_Color", kBlue, 0);
    EXPECT_EQ(renderer->ResolveColor(0), kBlue);
    EXPECT_EQ(matA->GetColor(), kGrey) << "the shared material is never touched";
}

TEST_F(MaterialOverrides, AnInactiveRecordRemovesTheBlock) {
    Make({matA}, {Record(matA, true, {ColorValue("_Color", kRed)})});
    mpo->MaterialOverrides()[0].isActive = false;
    // Changing the flag directly does not touch the renderer; the new state shows only after this
    // call.
    mpo->ApplyMaterialProperties();
    EXPECT_FALSE(renderer->HasPropertyBlock());
    EXPECT_EQ(renderer->ResolveColor(0), kGrey);
}

TEST_F(MaterialOverrides, DifferentMaterialsGoSlotBySlotAndSharedOnesRendererWide) {
    // Only matB has a record, so slot 0 must stay without a block while slot 1 gets its own.
    Make({matA, matB}, {Record(matB, true, {ColorValue("_Color", kRed)})});
    EXPECT_FALSE(renderer->HasPropertyBlock(0));
    EXPECT_TRUE(renderer->HasPropertyBlock(1));
    EXPECT_EQ(renderer->ResolveColor(1), kRed);
}

TEST_F(MaterialOverrides, ThreeSlotsOfOneMaterialUseOneRendererWideBlock) {
    Make({matA, matA, matA}, {Record(matA, true, {ColorValue("_Color", kRed)})});
    EXPECT_TRUE(renderer->HasPropertyBlock());
    // A block per slot would show the same colour, so the slots are checked to be empty as well.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(renderer->HasPropertyBlock(i));
    EXPECT_EQ(renderer->ResolveColor(2), kRed);
}

TEST_F(MaterialOverrides, TheFirstRecordForAMaterialDecidesEvenWhenInactive) {
    // If inactive records were skipped in the search, the second one would match and turn the slot
    // blue.
    Make({matA}, {Record(matA, false, {ColorValue("_Color", kRed)}), Record(matA, true, {ColorValue("_Color", kBlue)})});
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST_F(MaterialOverrides, UnknownNamesAndWrongTypes) {
    Make({matA}, {Record(matA, true, {ColorValue("_Color", kGreen), ColorValue("_Color", kRed)})});
    EXPECT_EQ(renderer->ResolveColor(0), kRed) << "the later of two equal names wins";
    mpo->SetColorProperty("_Color", kBlue, 0);
    EXPECT_EQ(renderer->ResolveColor(0), kBlue) << "the later record is the one set";
    // A name that is not found gives all zeros, alpha included, and not the white or grey of a
    // material.
    EXPECT_EQ(mpo->GetColorValue("_Missing", 0), (Color{0, 0, 0, 0}));
    mpo->SetFloatProperty("_Missing", 3, 0);
    // The record was made as a colour; writing a float fills its other field and leaves the colour
    // that is shown.
    mpo->SetFloatProperty("_Color", 3, 0);
    EXPECT_EQ(mpo->GetFloatValue("_Color", 0), 3.0f) << "stored in the float field";
    EXPECT_EQ(renderer->ResolveColor(0), kBlue) << "with no visible effect";
    // The list has one record, so 0 is the only valid index.
    mpo->SetColorProperty("_Color", kRed, 5);
    EXPECT_EQ(renderer->ResolveColor(0), kBlue) << "an index outside the list is refused";
}

TEST_F(MaterialOverrides, RecordsAddedAfterWakeAreFoundAndApplied) {
    Make({matA}, {Record(matA, true, {ColorValue("_Color", kRed)})});
    // Enough appends to move the list's storage several times over.
    auto& values = mpo->MaterialOverrides()[0].propertyOverrides;
    for (int i = 0; i < 64; ++i) values.push_back(ColorValue(("_Extra" + std::to_string(i)).c_str(), kGreen));
    // The first record has moved in memory by now, so a lookup that relied on addresses taken at
    // wake would fail here.
    EXPECT_EQ(mpo->GetColorValue("_Color", 0), kRed);
    EXPECT_EQ(mpo->GetColorValue("_Extra63", 0), kGreen);
    mpo->SetColorProperty("_Extra63", kBlue, 0);
    EXPECT_EQ(mpo->GetColorValue("_Extra63", 0), kBlue);
    // The list now holds _Color twice, at index 0 in red and at index 65 in blue. Appending alone
    // applies nothing, hence the call that follows.
    values.push_back(ColorValue("_Color", kBlue));
    mpo->ApplyMaterialProperties();
    EXPECT_EQ(renderer->ResolveColor(0), kBlue) << "a later record of the same name wins once applied";
}

TEST_F(MaterialOverrides, ClearingARendererWithoutSlotsLeavesItsBlock) {
    // With no slots there is nothing the component could have applied, so the block set below
    // belongs to someone else and must survive the clearing.
    Make({}, {Record(matA, true, {ColorValue("_Color", kRed)})});
    Engine::PropertyBlock own;
    renderer->SetPropertyBlock(&own);
    mpo->ClearMaterialProperties();
    EXPECT_TRUE(renderer->HasPropertyBlock());
}

TEST(Rotator, TurnsFiftyDegreesASecondAboutLocalForwardAndAZeroAxisStandsStill) {
    Testing::GameHarness h;
    Rotator *spinning = nullptr, *still = nullptr;
    h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
        spinning = s.CreateRoot("A")->AddComponent<Rotator>();
        still = s.CreateRoot("B")->AddComponent<Rotator>();
        Testing::FieldPoke::Set(*still, "_rotationSpeed", 0.0f);
    });
    h.Step(1, 0.01);  // starts
    // 50 frames of 0.02 s make one second, so 50 degrees are due. The margin of 1 degree is the
    // turn of a single frame.
    h.Step(50, 0.02);
    EXPECT_NEAR(spinning->GetTransform().GetLocalEulerAngles().z, 50.0f, 1.0f);
    EXPECT_NEAR(still->GetTransform().GetLocalEulerAngles().z, 0.0f, 1e-4f);
}
