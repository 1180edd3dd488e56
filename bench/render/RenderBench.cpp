// Offscreen frames at the default portrait size with many cubes: the time a frame takes and the
// draw calls it needs, which should not grow with the number of cubes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <memory>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace {

using namespace Engine;

// A grid of `count` coloured cubes on a ground plane, the camera looking down on all of it.
void BuildScene(RenderFrame& frame, int count) {
    frame.Clear();
    const int side = int(std::ceil(std::sqrt(double(count))));
    const float spacing = 1.6f;
    const float extent = side * spacing * 0.5f;
    frame.camera.position = {0.0f, extent * 1.1f + 4.0f, -extent * 1.3f - 6.0f};
    frame.camera.rotation = glm::quatLookAtLH(glm::normalize(-frame.camera.position), glm::vec3(0, 1, 0));
    frame.camera.farClip = extent * 6.0f + 50.0f;
    frame.environment.fogStart = extent * 1.5f;
    frame.environment.fogEnd = extent * 5.0f + 40.0f;
    DrawItem ground;
    ground.mesh = PrimitiveMesh(PrimitiveType::Plane);
    ground.model = glm::scale(glm::mat4(1.0f), glm::vec3(extent / 4.0f));
    ground.color = {0.45f, 0.62f, 0.38f, 1.0f};
    frame.AddItem(ground);
    for (int i = 0; i < count; ++i) {
        const int x = i % side, z = i / side;
        DrawItem cube;
        cube.mesh = PrimitiveMesh(PrimitiveType::Cube);
        cube.model = glm::translate(glm::mat4(1.0f),
                                    {(x + 0.5f) * spacing - extent, 0.5f, (z + 0.5f) * spacing - extent});
        cube.color = {0.3f + 0.7f * float(x % 3) / 2.0f, 0.3f + 0.7f * float(z % 3) / 2.0f, 0.5f, 1.0f};
        frame.AddItem(cube);
    }
}

void BM_RenderCubes(benchmark::State& state) {
    std::unique_ptr<Window> window;
    try {
        window = Window::Open({.offscreen = true});
    } catch (const WindowError& error) {
        state.SkipWithError(error.what());
        return;
    }
    Renderer renderer;
    RenderFrame frame;
    BuildScene(frame, int(state.range(0)));
    const glm::ivec2 size = window->GetDrawableSize();
    renderer.Render(frame, size);  // warm-up: first-use shader compiles and buffer growth
    renderer.Finish();
    for (auto _ : state) {
        renderer.Render(frame, size);
        renderer.Finish();
    }
    state.counters["draw_calls"] = renderer.GetFrameStats().drawCalls;
    state.counters["triangles"] = double(renderer.GetFrameStats().triangles);
    state.counters["msaa"] = renderer.GetMsaaSamples();
    state.SetLabel(renderer.GetDeviceName());
}
BENCHMARK(BM_RenderCubes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
