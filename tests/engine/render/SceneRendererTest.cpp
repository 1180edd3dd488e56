// What the scene renderer draws of a scene built in code: meshes with their materials and
// property blocks, ribbons along paths, effects, and the light and sky.
#include <functional>
#include <vector>

#include "SceneRenderFixture.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Trail.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/path/Path.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/FieldPoke.h"

namespace Engine::Testing {
namespace {

// Opaque colours far apart from one another, so a pixel close to one of them cannot be taken for
// another.
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1};
constexpr Color kGreen{0.2f, 0.8f, 0.3f, 1};
constexpr Color kMagenta{0.9f, 0.2f, 0.8f, 1};
constexpr Color kCyan{0.1f, 0.85f, 0.9f, 1};
constexpr Color kYellow{1.0f, 0.9f, 0.1f, 1};

glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Each test builds a scene, lets the fixture draw it, then projects world points through `camera`
// to find the pixels to compare. Build callbacks run before MakeScene returns, so pointers they
// capture can be used straight afterwards.
class SceneRendererTest : public SceneRenderFixture {
protected:
    /// A scene with the main camera 10 units above the origin looking straight down (+z up the
    /// screen, +x to the right), filled by `build`.
    void MakeScene(const std::function<void(Scene&)>& build) {
        // A pitch of 90 degrees about x turns the camera's forward axis from +z to straight down.
        MakeSceneSeenFrom({0, 10, 0}, {90, 0, 0}, build);
    }
    void MakeSceneSeenFrom(const Vector3& position, const Vector3& euler,
                           const std::function<void(Scene&)>& build) {
        runtime.CreateSceneNow(4, [&](Scene& scene) {
            SceneObject* object = scene.CreateRoot("Main Camera");
            object->SetTag("MainCamera");
            object->GetTransform().SetLocalPosition(position);
            object->GetTransform().SetLocalEulerAngles(euler);
            // Set before `build` runs, so the callback may already use `camera`, as the sky test
            // does. Each call replaces the pointer, so Screen projects through the camera made
            // last.
            camera = object->AddComponent<Camera>();
            build(scene);
        });
    }
    /// A material on an object of its own, as a loaded material asset is.
    static Material* MakeMaterial(Scene& scene, const Color& color, bool unlit = true, float emission = 0) {
        // Material is a component, so it needs an object to live on. That object is a root of the
        // scene and goes with the others in DestroyEverything.
        auto* material = scene.CreateRoot("Material")->AddComponent<Material>();
        // Tests that compare a pixel with the material's own colour leave `unlit` at true, so that
        // light does not change the expected value.
        material->SetColor(color);
        ::Testing::FieldPoke::Set(*material, "_unlit", unlit);
        ::Testing::FieldPoke::Set(*material, "_emission", emission);
        return material;
    }
    /// A unit cube standing on the ground at (x, z), under `parent` or at the root.
    static MeshRenderer* AddCube(Scene& scene, float x, float z, Material* material,
                                 SceneObject* parent = nullptr, float size = 1) {
        SceneObject* object = parent ? parent->CreateChild("Cube") : scene.CreateRoot("Cube");
        // Raising the centre by half the size puts the bottom face at y = 0: a size of 0.2 gives a
        // centre at 0.1, and a size of 1 puts the top at y = 1, where CubeTop samples. The
        // position is local, so a parent that is not at the origin would shift it.
        object->GetTransform().SetLocalPosition({x, size * 0.5f, z});
        object->GetTransform().SetLocalScale({size, size, size});
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials({material});
        return renderer;
    }
    /// Destroys every object of the loaded scenes, for a test that draws one scene after another.
    void DestroyEverything() {
        // The main camera is one of these roots too, so `camera` must not be used again until
        // MakeScene has set it anew.
        for (const auto& scene : runtime.GetLoadedScenes())
            for (const auto& root : scene->GetRoots()) runtime.Destroy(*root);
        // The runtime is stepped once after Destroy before anything else is built or drawn, as the
        // ribbon test does too.
        runtime.Step(1.0 / 60);
    }
    /// Where a world point is drawn.
    glm::vec2 Screen(const Vector3& world) const {
        // Only x and y are kept, because the third component is no part of the pixel position.
        return glm::vec2(camera->WorldToScreenPoint(world, ScreenSize()));
    }
    /// The pixel at the middle of the top face of a unit cube on the ground at (x, z).
    glm::u8vec4 CubeTop(float x, float z) const { return PixelAt(Screen({x, 1, z})); }

    // Owned by the scene, not by the fixture, and null until the first MakeScene.
    Camera* camera = nullptr;
};

TEST_F(SceneRendererTest, APropertyBlockColourOverridesTheSharedMaterialsAtTheCubesPixel) {
    // Both cubes share one material, so a change made to the material itself instead of to this
    // renderer would also show on the left cube.
    MeshRenderer* tinted = nullptr;
    MakeScene([&](Scene& scene) {
        Material* red = MakeMaterial(scene, kRed);
        AddCube(scene, -1.5f, 0, red);
        tinted = AddCube(scene, 1.5f, 0, red);
    });
    // The block outlives Draw, so the pointer handed to the renderer stays valid while the picture
    // is made.
    PropertyBlock block;
    block.SetColor("_Color", kBlue);
    tinted->SetPropertyBlock(&block);
    Draw();
    // The small tolerance is for rounding to bytes: a channel of 0.9 is 229.5 out of 255, which no
    // byte holds exactly.
    EXPECT_LE(ColorDistance(CubeTop(-1.5f, 0), Rgba(kRed)), 3) << "the material's colour";
    EXPECT_LE(ColorDistance(CubeTop(1.5f, 0), Rgba(kBlue)), 3)
        << "the property block's colour over the same material";
}

TEST_F(SceneRendererTest, ObjectsThatSurviveLoadsAreDrawnToo) {
    MeshRenderer* survivor = nullptr;
    MakeScene([&](Scene& scene) { survivor = AddCube(scene, 0, 0, MakeMaterial(scene, kGreen)); });
    // Only the cube's object is marked. Its material and the camera stay in the scene as ordinary
    // roots, so the draw has to bring together objects from both groups.
    runtime.DontDestroyOnLoad(survivor->GetSceneObject());
    Draw();
    EXPECT_LE(ColorDistance(CubeTop(0, 0), Rgba(kGreen)), 3);
}

TEST_F(SceneRendererTest, TenTimesMoreCubesTakeTheSameNumberOfDrawCalls) {
    // Builds, draws and clears one scene. Without the clearing, the second run would also contain
    // the cubes and the camera of the first.
    const auto drawCubes = [&](int count) {
        MakeScene([&](Scene& scene) {
            // A single material for all cubes, so that nothing but their number differs between
            // the two runs.
            Material* red = MakeMaterial(scene, kRed, false);
            // Rows of 21 cubes run from x = -2.5 to 2.5 in steps of 0.25, with rows 0.4 apart.
            // Cubes of size 0.2 therefore never touch, and the last of 200 (i = 199) is in row 9,
            // column 10, at x = 0, z = -0.4.
            for (int i = 0; i < count; ++i)
                AddCube(scene, -2.5f + 0.25f * (i % 21), -4.0f + 0.4f * (i / 21), red, nullptr, 0.2f);
        });
        Draw();
        // Taken before DestroyEverything steps the runtime, so the numbers are those of the frame
        // just drawn.
        const FrameStats stats = Stats();
        DestroyEverything();
        return stats;
    };
    const FrameStats few = drawCubes(20);
    const FrameStats many = drawCubes(200);
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    // Equal draw calls alone would also be found if the extra cubes were dropped. Ten times the
    // cubes should give nearly ten times the triangles; asking for five leaves room for triangles
    // that do not grow with the count.
    EXPECT_GT(many.triangles, few.triangles * 5) << "the extra cubes were drawn";
}

// Every `hide` gets both the parent and the cube's renderer and acts on the one its case is about.
struct HiddenCase {
    const char* name;
    std::function<void(SceneObject& parent, MeshRenderer& cube)> hide;
};

TEST_F(SceneRendererTest, InactiveObjectsTheirSubtreesAndDisabledRenderersAreNotDrawn) {
    const HiddenCase cases[] = {
        {"inactive parent", [](SceneObject& parent, MeshRenderer&) { parent.SetActive(false); }},
        {"inactive object", [](SceneObject&, MeshRenderer& cube) { cube.GetSceneObject().SetActive(false); }},
        {"disabled renderer", [](SceneObject&, MeshRenderer& cube) { cube.SetEnabled(false); }},
    };
    // Each case gets a fresh scene, so what an earlier case switched off cannot hide the cube in a
    // later one.
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = nullptr;
        MeshRenderer* hidden = nullptr;
        MakeScene([&](Scene& scene) {
            Material* red = MakeMaterial(scene, kRed);
            AddCube(scene, -1.5f, 0, red);
            parent = scene.CreateRoot("Parent");
            hidden = AddCube(scene, 1.5f, 0, red, parent);
        });
        // Hidden only after the scene is complete, so the renderer has to respect the state at the
        // time of drawing, not the one at creation.
        c.hide(*parent, *hidden);
        Draw();
        EXPECT_LE(ColorDistance(CubeTop(-1.5f, 0), Rgba(kRed)), 3) << "the cube left alone";
        // The limit of 40 is far above the 3 used for a match, so a cube drawn in a slightly
        // different red still fails.
        EXPECT_GT(ColorDistance(CubeTop(1.5f, 0), Rgba(kRed)), 40) << "the hidden cube";
        DestroyEverything();
    }
}

TEST_F(SceneRendererTest, EmissionBrightensALitMaterial) {
    // Both cubes are lit and have the same grey, which leaves emission as the only difference
    // between their materials.
    MakeScene([&](Scene& scene) {
        AddCube(scene, -1.5f, 0, MakeMaterial(scene, {0.5f, 0.5f, 0.5f, 1}, false, 0));
        AddCube(scene, 1.5f, 0, MakeMaterial(scene, {0.5f, 0.5f, 0.5f, 1}, false, 0.6f));
    });
    Draw();
    const glm::u8vec4 plain = CubeTop(-1.5f, 0), glowing = CubeTop(1.5f, 0);
    // All three channels must rise, as the grey has no tint. The casts make a failure print
    // numbers, since the channels are unsigned chars.
    for (int channel = 0; channel < 3; ++channel) EXPECT_GT(int(glowing[channel]), int(plain[channel]) + 30);
}

TEST_F(SceneRendererTest, ARibbonFollowsItsPathThroughEditsMovesAndDestruction) {
    Path* path = nullptr;
    MakeScene([&](Scene& scene) {
        Material* green = MakeMaterial(scene, kGreen);
        SceneObject* track = scene.CreateRoot("Track");
        path = track->AddComponent<Path>();
        const Vector3 anchors[] = {{-3, 0, 0}, {3, 0, 0}};
        path->SetAnchors(anchors);
        // The renderer sits on the same object as the Path, which is where a Ribbon mesh looks for
        // its path.
        auto* renderer = track->AddComponent<MeshRenderer>();
        renderer->SetMesh(MeshKind::Ribbon);
        renderer->SetSharedMaterials({green});
    });
    // Reads the picture drawn last, so each change below needs its own Draw before this is asked
    // again.
    const auto green = [&](const Vector3& at) {
        return ColorDistance(PixelAt(Screen(at)), Rgba(kGreen)) <= 3;
    };

    Draw();
    EXPECT_TRUE(green({0, 0, 0}));
    // Off the ribbon for now. The same point is tested again after the edit, when the ribbon
    // should have moved onto it.
    EXPECT_FALSE(green({0, 0, 2}));

    const Vector3 moved[] = {{-3, 0, 2}, {3, 0, 2}};
    path->SetAnchors(moved);
    Draw();
    EXPECT_FALSE(green({0, 0, 0})) << "the ribbon of the old anchors";
    EXPECT_TRUE(green({0, 0, 2})) << "rebuilt after the edit";

    // Anchors are relative to the path's object: anchors at z = 2 on an object at z = -4 put the
    // ribbon at z = -2 in the world.
    path->GetTransform().SetPosition({0, 0, -4});
    Draw();
    EXPECT_TRUE(green({0, 0, -2})) << "rebuilt after its object moved";
    EXPECT_FALSE(green({0, 0, 2}));

    // This removes the renderer along with the path, as both are components of one object.
    runtime.Destroy(path->GetSceneObject());
    runtime.Step(1.0 / 60);
    Draw();
    EXPECT_FALSE(green({0, 0, -2})) << "gone with its path";
}

TEST_F(SceneRendererTest, ARibbonWithoutAPathIsReportedOnceAndTheRestIsDrawn) {
    MakeScene([&](Scene& scene) {
        Material* red = MakeMaterial(scene, kRed);
        AddCube(scene, 0, 0, red);
        auto* ribbon = scene.CreateRoot("Lost")->AddComponent<MeshRenderer>();
        ribbon->SetMesh(MeshKind::Ribbon);
    });
    // Drawn twice on purpose: a report made for every frame would put a second line into the
    // diagnostics and break the exact comparison below.
    Draw();
    Draw();
    EXPECT_LE(ColorDistance(CubeTop(0, 0), Rgba(kRed)), 3);
    EXPECT_EQ(diagnostics.str(), "renderer: Lost:MeshRenderer draws a Ribbon but its object has no Path\n");
    // Emptied once checked, so the expected report does not stay behind in the fixture's stream.
    diagnostics.str("");
}

TEST_F(SceneRendererTest, ParticlesTrailsAndWorldLabelsAreDrawnWhereTheyAre) {
    Transform* trailObject = nullptr;
    MakeScene([&](Scene& scene) {
        SceneObject* burst = scene.CreateRoot("Burst");
        burst->GetTransform().SetLocalPosition({-2, 0, -2});
        // A single particle without speed stays at the emitter, and its lifetime of 10 seconds
        // outlasts the 41 steps below, which take about 0.7 seconds. That makes its place in the
        // picture predictable.
        auto* particles = burst->AddComponent<ParticleSystem>();
        ::Testing::FieldPoke::Set(*particles, "_startSpeed", 0.0f);
        ::Testing::FieldPoke::Set(*particles, "_startSize", 1.5f);
        ::Testing::FieldPoke::Set(*particles, "_startLifetime", 10.0f);
        ::Testing::FieldPoke::Set(*particles, "_duration", 10.0f);
        ::Testing::FieldPoke::Set(*particles, "_burstCount", 1);
        particles->SetStartColor(kMagenta);

        SceneObject* tail = scene.CreateRoot("Tail");
        tail->GetTransform().SetLocalPosition({-2, 0, 2});
        auto* trail = tail->AddComponent<Trail>();
        ::Testing::FieldPoke::Set(*trail, "_width", 0.6f);
        ::Testing::FieldPoke::Set(*trail, "_time", 10.0f);
        ::Testing::FieldPoke::Set(*trail, "_color", kCyan);
        trailObject = &tail->GetTransform();

        SceneObject* reward = scene.CreateRoot("Reward");
        reward->GetTransform().SetLocalPosition({2, 0, -2});
        auto* label = reward->AddComponent<TextLabel>();
        label->SetText("WWW");
        label->SetColor(kYellow);
        ::Testing::FieldPoke::Set(*label, "_fontSize", 100.0f);
        ::Testing::FieldPoke::Set(*label, "_worldSpace", true);
    });
    // Moves the trail's object from x = -2 to x = 2 in steps of 0.1, passing x = 0 at frame 20.
    // The position is set before each step so that the trail sees every stop on the way, and the
    // same steps let the particle system emit.
    for (int frame = 0; frame <= 40; ++frame) {
        trailObject->SetPosition({-2 + frame * 0.1f, 0, 2});
        runtime.Step(1.0 / 60);
    }
    Draw();
    EXPECT_TRUE(AnyPixelNear(Screen({-2, 0, -2}), 2, Rgba(kMagenta))) << "the particle";
    EXPECT_TRUE(AnyPixelNear(Screen({0, 0, 2}), 2, Rgba(kCyan))) << "the trail, halfway along";
    // The label gets wider limits than the particle and the trail, because text leaves gaps
    // between its strokes and the exact centre may fall into one.
    EXPECT_TRUE(AnyPixelNear(Screen({2, 0, -2}), 12, Rgba(kYellow), 24)) << "the label";
    // The trail ends at this point, but its cyan is far from the label's yellow.
    EXPECT_FALSE(AnyPixelNear(Screen({2, 0, 2}), 12, Rgba(kYellow), 24)) << "nothing where no label is";
}

TEST_F(SceneRendererTest, TheSkyIsTheCamerasBackgroundUnlessASceneEnvironmentSaysOtherwise) {
    // Top and bottom get the same colour, so there is no gradient and the expected pixel does not
    // depend on the exact height sampled.
    constexpr Color kTeal{0.1f, 0.5f, 0.5f, 1};
    constexpr Color kOrange{0.95f, 0.55f, 0.1f, 1};
    // Looking along +z: the upper half of the picture is sky above the horizon.
    MakeSceneSeenFrom({0, 1, 0}, {0, 0, 0}, [&](Scene&) {
        ::Testing::FieldPoke::Set(*camera, "_backgroundTop", kTeal);
        ::Testing::FieldPoke::Set(*camera, "_backgroundBottom", kTeal);
    });
    const glm::vec2 high{ScreenSize().x * 0.5f, ScreenSize().y * 0.9f};
    Draw();
    EXPECT_LE(ColorDistance(PixelAt(high), Rgba(kTeal)), 3);

    SceneEnvironment* environment = nullptr;
    // The second scene holds nothing but the environment. The first stays loaded, and its camera
    // still gives the view.
    runtime.CreateSceneNow(4, [&](Scene& scene) {
        environment = scene.CreateRoot("Environment")->AddComponent<SceneEnvironment>();
        // All three sky colours are set alike, so the same orange is expected both above the
        // horizon and, at a tenth of the height, below it.
        for (const char* sky : {"_skyZenith", "_skyHorizon", "_skyGround"})
            ::Testing::FieldPoke::Set(*environment, sky, kOrange);
    });
    Draw();
    EXPECT_LE(ColorDistance(PixelAt(high), Rgba(kOrange)), 3);
    EXPECT_LE(ColorDistance(PixelAt({ScreenSize().x * 0.5f, ScreenSize().y * 0.1f}), Rgba(kOrange)), 3);

    // With its object inactive the environment no longer overrides anything, and the camera's own
    // colours must come back without a reload.
    environment->GetSceneObject().SetActive(false);
    Draw();
    EXPECT_LE(ColorDistance(PixelAt(high), Rgba(kTeal)), 3) << "an inactive environment counts for nothing";
}

}  // namespace
}  // namespace Engine::Testing
