/*
 * Blocks until the host's run ends, then returns its exit code.
 */
#include "app/GameLoop.h"

#include "app/GameHost.h"

namespace App {

int RunGame(std::unique_ptr<GameHost> host) { return host->Run(); }

}  // namespace App
