#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/AutoPlayPolicy.h"

namespace App {

/// What the command line asks of a run.
struct Options {
    bool headless = false;
    double dt = 1.0 / 60.0;
    std::optional<int> frames;  // headless runs default to a minute at 60 fps
    std::string savePath;       // empty: the default save under XDG_DATA_HOME
    bool reset = false;
    std::string backupPath;   // --backup: copy the save there and exit, no game
    std::string restorePath;  // --restore: replace the save by this backup and exit, no game
    uint32_t seed = 1;
    std::string assetsDir;
    std::string reportPath;
    std::string screenshotPath;  // empty: no screenshot
    std::string inputPath;       // empty: live input in a window, none headless
    bool autoplay = false;       // the built-in player taps the interface
    AutoPlayPolicy autoplayPolicy = AutoPlayPolicy::Cheapest;
    int windowWidth = 540;       // window units; headless, the size of the offscreen picture
    int windowHeight = 960;
    bool fullscreen = false;
    bool mute = false;  // no sound this run; the saved setting stays as it is
    bool verbose = false;  // the game's development messages on stderr too
};

/// The exit code of a command line the game cannot use.
constexpr int kUsageError = 2;
/// The exit code of a save that cannot be used or written.
constexpr int kSaveError = 4;

/// Parses argv. Returns the exit code to leave with (0 after --help or --version, kUsageError
/// after one line on stderr naming the option at fault) when the run should not go on, else nothing.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace App
