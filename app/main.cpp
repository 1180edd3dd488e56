// railhold: the game's executable. Parses the command line, sets the game up (every bad
// designer value or unusable save location is reported before the first frame) and runs it.
#include <csignal>
#include <cstdio>
#include <exception>

#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/data/DataError.h"
#include "engine/store/Store.h"

namespace {
void OnStopSignal(int) { App::GameHost::RequestStop(); }
}  // namespace

int main(int argc, char** argv) {
    App::Options options;
    if (auto exitCode = App::ParseOptions(argc, argv, options)) return *exitCode;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    try {
        App::GameHost host(options);
        return host.Run();
    } catch (const Engine::DataError& e) {
        std::fprintf(stderr, "railhold: bad game data: %s\n", e.what());
        return 3;
    } catch (const Engine::StoreError& e) {
        std::fprintf(stderr, "railhold: %s\n", e.what());
        return 4;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "railhold: %s\n", e.what());
        return 1;
    }
}
