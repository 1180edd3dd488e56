#pragma once
#include <memory>

namespace App {

class GameHost;

/// Whether the game runs in a browser page, where the page's frame callbacks run it.
#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

/// Runs the game to its end and returns the exit code. In a browser the page's frame callbacks
/// run it instead: this returns at once, and the page learns the exit code when the run ends.
int RunGame(std::unique_ptr<GameHost> host);

}  // namespace App
