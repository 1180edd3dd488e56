// Drawing a steady scene allocates nothing in our code: the scene renderer and the renderer keep
// every buffer they fill between frames. The OpenGL driver may still allocate inside its calls
// (llvmpipe does, through LLVM); those allocations are told apart by their call stacks.
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Trail.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/FieldPoke.h"

namespace {

// Where an allocation was asked for: its innermost frame in this executable.
struct Site {
    const char* module;
    std::uintptr_t offset;
};

std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_total{0};
std::atomic<std::size_t> g_ours{0};
constexpr int kKeptSites = 16;
Site g_oursSites[kKeptSites];
thread_local bool t_noting = false;
const void* g_executableBase = nullptr;

bool IsRuntimeLibrary(const char* path) {
    return std::strstr(path, "libstdc++") || std::strstr(path, "libc.so") || std::strstr(path, "libgcc_s") ||
           std::strstr(path, "libm.so") || std::strstr(path, "ld-linux");
}

// Counts one allocation. It is ours when every frame of its stack is in this executable (the
// engine is linked into it) or the C and C++ runtimes: the driver never calls back into us, but
// it does call the executable's copies of library templates, so one driver frame makes it the
// driver's.
__attribute__((noinline)) void NoteAllocation() {
    if (!g_counting.load(std::memory_order_relaxed) || t_noting) return;
    t_noting = true;
    ++g_total;
    void* frames[128];
    const int depth = backtrace(frames, 128);
    Site site{nullptr, 0};
    bool driver = false;
    for (int i = 2; i < depth && !driver; ++i) {  // past NoteAllocation and operator new
        Dl_info info;
        if (dladdr(frames[i], &info) == 0 || !info.dli_fname) continue;
        if (info.dli_fbase == g_executableBase) {
            if (!site.module)
                site = {info.dli_fname, std::uintptr_t(frames[i]) - std::uintptr_t(info.dli_fbase)};
        } else {
            driver = !IsRuntimeLibrary(info.dli_fname);
        }
    }
    if (!driver) {
        const std::size_t index = g_ours++;
        if (index < kKeptSites) g_oursSites[index] = site;
    }
    t_noting = false;
}

void* NothrowAllocate(std::size_t size) noexcept {
    NoteAllocation();
    return std::malloc(size ? size : 1);
}

void* NothrowAllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    NoteAllocation();
    const std::size_t align = std::size_t(alignment);
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* Allocate(std::size_t size) {
    NoteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    NoteAllocation();
    const std::size_t align = std::size_t(alignment);
    if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Every form of new and delete is replaced, the nothrow ones too: the driver frees with plain
// delete what it got from a nothrow new, and the two must come from the same allocator.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NothrowAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return NothrowAllocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NothrowAllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NothrowAllocateAligned(size, alignment);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace Engine {
namespace {

using ::Testing::FieldPoke;

Material* MakeMaterial(Scene& scene, const Color& color, bool unlit) {
    auto* material = scene.CreateRoot("Material")->AddComponent<Material>();
    material->SetColor(color);
    FieldPoke::Set(*material, "_unlit", unlit);
    return material;
}

// Everything the renderer draws, in one scene: lit, unlit and see-through cubes, a looping burst
// of particles, a trail that keeps moving, a floating label, and an interface of rects and text
// long enough to wrap.
void BuildScene(Scene& scene, Transform*& trailObject) {
    SceneObject* cameraObject = scene.CreateRoot("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetLocalPosition({0, 8, -8});
    cameraObject->GetTransform().SetLocalEulerAngles({45, 0, 0});
    cameraObject->AddComponent<Camera>();

    Material* const materials[] = {MakeMaterial(scene, {0.8f, 0.2f, 0.2f, 1}, false),
                                   MakeMaterial(scene, {0.2f, 0.7f, 0.3f, 1}, true),
                                   MakeMaterial(scene, {0.2f, 0.3f, 0.9f, 0.5f}, false)};
    for (int i = 0; i < 60; ++i) {
        SceneObject* cube = scene.CreateRoot("Cube");
        cube->GetTransform().SetLocalPosition({-4.5f + float(i % 10), 0.5f, -2.0f + float(i / 10)});
        cube->GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
        cube->AddComponent<MeshRenderer>()->SetSharedMaterials({materials[i % 3]});
    }

    SceneObject* burst = scene.CreateRoot("Burst");
    burst->GetTransform().SetLocalPosition({0, 1, 0});
    auto* particles = burst->AddComponent<ParticleSystem>();
    FieldPoke::Set(*particles, "_loop", true);
    FieldPoke::Set(*particles, "_duration", 0.25f);
    FieldPoke::Set(*particles, "_startLifetime", 0.6f);
    FieldPoke::Set(*particles, "_burstCount", 10);

    SceneObject* tail = scene.CreateRoot("Tail");
    auto* trail = tail->AddComponent<Trail>();
    FieldPoke::Set(*trail, "_time", 1.0f);
    FieldPoke::Set(*trail, "_width", 0.3f);
    trailObject = &tail->GetTransform();

    SceneObject* reward = scene.CreateRoot("Reward");
    reward->GetTransform().SetLocalPosition({2, 2, 0});
    auto* label = reward->AddComponent<TextLabel>();
    label->SetText("+125 coins");
    FieldPoke::Set(*label, "_worldSpace", true);
    FieldPoke::Set(*label, "_fontSize", 60.0f);

    // Canvas rectangles from the bottom-left: x, y, width, height.
    const auto place = [](SceneObject& object, Vector4 rect) {
        auto* layout = object.AddComponent<RectLayout>();
        layout->SetAnchors({0, 0}, {0, 0});
        layout->SetOffsets({rect.x, rect.y}, {rect.x + rect.z, rect.y + rect.w});
    };
    SceneObject* panel = scene.CreateRoot("Panel");
    place(*panel, {40, 40, 1000, 380});
    auto* background = panel->AddComponent<Image>();
    background->SetColor({0.1f, 0.1f, 0.2f, 0.8f});
    FieldPoke::Set(*background, "_cornerRadius", 30.0f);
    FieldPoke::Set(*background, "_outlineWidth", 6.0f);
    SceneObject* barObject = panel->CreateChild("Bar");
    barObject->GetTransform().SetLocalScale({1.1f, 1.1f, 1});
    auto* bar = barObject->AddComponent<Image>();
    bar->SetColor({0.9f, 0.8f, 0.1f, 1});
    bar->SetFillAmount(0.6f);
    place(*barObject, {40, 320, 920, 60});
    SceneObject* textObject = panel->CreateChild("Text");
    place(*textObject, {40, 60, 920, 240});
    auto* text = textObject->AddComponent<TextLabel>();
    text->SetText("Merge two towers of one level to build the next level up");
    FieldPoke::Set(*text, "_fontSize", 48.0f);
    FieldPoke::Set(*text, "_wrap", true);
    SceneObject* titleObject = panel->CreateChild("Title");
    place(*titleObject, {40, 1800, 400, 80});
    auto* title = titleObject->AddComponent<TextLabel>();
    title->SetText("Wave 7");
}

std::string Describe(std::size_t count) {
    std::ostringstream out;
    for (std::size_t i = 0; i < count && i < kKeptSites; ++i)
        out << "\n  " << (g_oursSites[i].module ? g_oursSites[i].module : "?") << " +0x" << std::hex << g_oursSites[i].offset << std::dec
            << " (addr2line -Cfe the module at that offset)";
    return out.str();
}

TEST(SteadyRender, DrawingASteadySceneAllocatesNothingInOurCode) {
    std::unique_ptr<Window> window;
    try {
        // Small: the software rasteriser's time goes on pixels, and what is allocated does not
        // depend on how many there are.
        window = Window::Open({.width = 135, .height = 240, .offscreen = true});
    } catch (const WindowError& error) {
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error.what();
    }
    Dl_info self;
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&NoteAllocation), &self), 0);
    g_executableBase = self.dli_fbase;
    void* warm[4];
    backtrace(warm, 4);  // loads the unwinder now, not while counting

    std::ostringstream diagnostics;
    Runtime runtime;
    Transform* trailObject = nullptr;
    runtime.CreateSceneNow(4, [&](Scene& scene) { BuildScene(scene, trailObject); });
    // Every pass still runs (multisampling, the shadow map, text), on fewer texels.
    SceneRenderer renderer(RendererSettings{.msaaSamples = 4, .shadowMapSize = 256}, diagnostics);
    const glm::ivec2 size = window->GetDrawableSize();

    // The trail circles, so it keeps gaining and dropping points; the particles keep bursting.
    int frame = 0;
    const auto step = [&] {
        const float angle = float(frame++) * 0.1f;
        trailObject->SetPosition({3 * std::cos(angle), 0.5f, 3 * std::sin(angle)});
        runtime.Step(1.0 / 60);
    };
    const auto draw = [&] {
        g_counting = true;
        renderer.Render(runtime, size);
        g_counting = false;
    };
    // Buffers grow to the scene's size and the shaders compile, uncounted: the compiler allocates
    // all the time, and looking up where each allocation came from is what would take the time.
    for (int i = 0; i < 60; ++i) step(), renderer.Render(runtime, size);
    ASSERT_GT(renderer.GetFrameStats().drawCalls, 0);

    g_total = 0;
    g_ours = 0;
    constexpr int kFrames = 120;
    for (int i = 0; i < kFrames; ++i) step(), draw();
    const std::size_t ours = g_ours, total = g_total;

    // Measured with llvmpipe (Mesa 22.3.6, LLVM 15): no operator new at all in these frames,
    // neither ours nor the driver's (its own allocations there go through malloc, about 140 a
    // frame in this scene). Other drivers may allocate through operator new, so only ours are
    // held to zero.
    EXPECT_EQ(ours, 0u) << total << " allocations in " << kFrames << " frames, " << ours
                        << " from our code, first from:" << Describe(ours);
    EXPECT_EQ(diagnostics.str(), "") << "the renderer reported problems";
}

}  // namespace
}  // namespace Engine
