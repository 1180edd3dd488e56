// railhold: the game's executable. Parses the command line, sets the game up (every bad
// designer value or unusable save location is reported before the first frame) and runs it.
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/DataPaths.h"
#include "app/FailureExit.h"
#include "app/GameHost.h"
#include "app/GameLoop.h"
#include "app/Options.h"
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
        return App::RunGame(std::make_unique<App::GameHost>(options));
    } catch (const std::exception&) {
        return App::ReportFailure(std::current_exception(), App::AssetsFolder(options.assetsDir));
    }
}
