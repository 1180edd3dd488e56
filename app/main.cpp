// railhold: the game's executable. Parses the command line, sets the game up (every bad
// designer value or unusable save location is reported before the first frame) and runs it.
#include <csignal>
#include <cstdio>
#include <exception>

#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/data/DataError.h"
#include "engine/input/InputScript.h"
#include "engine/store/Store.h"

namespace App {
namespace {
void OnStopSignal(int) { GameHost::RequestStop(); }

// --backup or --restore: one copy, no game.
int CopySave(const Options& options) {
    const std::string save = options.savePath.empty() ? Engine::Store::DefaultPath() : options.savePath;
    if (!options.backupPath.empty()) {
        Engine::Store::Backup(save, options.backupPath);
        std::printf("railhold: backed up %s to %s\n", save.c_str(), options.backupPath.c_str());
    } else {
        Engine::Store::Restore(options.restorePath, save);
        std::printf("railhold: restored %s from %s\n", save.c_str(), options.restorePath.c_str());
    }
    return 0;
}
}  // namespace
}  // namespace App

int main(int argc, char** argv) {
    App::Options options;
    if (auto exitCode = App::ParseOptions(argc, argv, options)) return *exitCode;
    std::signal(SIGINT, App::OnStopSignal);
    std::signal(SIGTERM, App::OnStopSignal);
    try {
        if (!options.backupPath.empty() || !options.restorePath.empty()) return App::CopySave(options);
        App::GameHost host(options);
        return host.Run();
    } catch (const Engine::DataError& e) {
        std::fprintf(stderr, "railhold: bad game data: %s\n", e.what());
        return 3;
    } catch (const Engine::InputScriptError& e) {
        // The script is named on the command line: one that cannot be read or used is a usage error.
        std::fprintf(stderr, "railhold: --input: %s\n", e.what());
        return App::kUsageError;
    } catch (const Engine::StoreError& e) {
        std::fprintf(stderr, "railhold: %s\n", e.what());
        return App::kSaveError;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "railhold: %s\n", e.what());
        return 1;
    }
}
