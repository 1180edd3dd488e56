// The browser's frame loop: the page calls a frame callback; nothing may block. A run with
// --frames steps by --dt on timers (headless Chromium's virtual time advances those, not
// animation frames) so that it replays like a headless run; a player's run steps by the real
// time between animation frames. When the run ends the page is told its exit code (the page's
// railholdEnded reads the report and the screenshot the run wrote).
#include <emscripten.h>

#include <exception>

#include "app/FailureExit.h"
#include "app/GameHost.h"
#include "app/GameLoop.h"

namespace App {
namespace {

std::unique_ptr<GameHost> running;
double previousSeconds = 0.0;
bool drawnOnce = false;

void End(int exitCode) {
    emscripten_cancel_main_loop();
    // Destroying the host commits what is pending, so the page persists after it.
    running.reset();
    EM_ASM({ Module.railholdEnded($0); }, exitCode);
}

void Frame() {
    try {
        const double now = emscripten_get_now() / 1000.0;
        const Options& options = running->GetOptions();
        const double dt = options.frames ? options.dt : now - previousSeconds;
        previousSeconds = now;
        const bool goesOn = running->RunFrame(dt);
        if (!drawnOnce) {
            drawnOnce = true;
            EM_ASM({ Module.railholdFirstFrame(); });
        }
        if (!goesOn) End(running->Finish());
    } catch (const std::exception&) {
        End(ReportFailure(std::current_exception()));
    }
}

}  // namespace

int RunGame(std::unique_ptr<GameHost> host) {
    running = std::move(host);
    if (running->GetOptions().headless) {
        // Headless runs measure the simulation alone: all frames at once, as natively.
        const int exitCode = running->Run();
        End(exitCode);
        return exitCode;
    }
    EM_ASM({ Module.railholdLooping = true; });
    running->Start();
    previousSeconds = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop(Frame, 0, 0);
    if (running->GetOptions().frames) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    return 0;
}

}  // namespace App
