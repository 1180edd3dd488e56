#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <regex>

namespace App {
namespace {

const std::regex kWindowSize{R"(([1-9][0-9]{0,4})x([1-9][0-9]{0,4}))"};

// A PNG is written at the end of the run: a folder that is not there is refused now rather than
// after a long game.
std::string CheckScreenshotPath(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder))
        return "no such folder: " + folder.string();
    return {};
}

std::string CheckWindowSize(const std::string& text) {
    return std::regex_match(text, kWindowSize) ? std::string()
                                               : "expected WIDTHxHEIGHT, e.g. 540x960, got " + text;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Railhold: a tower behind fences, zombies, and trains that defend it."};
    cli.add_flag("--headless", options.headless, "Run without a window, at a fixed time step");
    cli.add_option("--dt", options.dt, "Seconds of real time per headless frame")->check(CLI::PositiveNumber);
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--save", options.savePath, "The save file (':memory:' keeps nothing)");
    cli.add_flag("--reset", options.reset, "Clear the saved progress first");
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--assets", options.assetsDir, "Another copy of the scenes and prefabs")->check(CLI::ExistingDirectory);
    cli.add_option("--report", options.reportPath, "Write a JSON report of the run here");
    cli.add_option("--screenshot", options.screenshotPath,
                   "Write the last frame here as a PNG (headless, it is drawn offscreen)")
        ->check(CLI::Validator(CheckScreenshotPath, ""))
        ->option_text("PATH.png");
    std::string windowSize;
    cli.add_option("--window", windowSize, "Window size in WxH (default 540x960, portrait)")
        ->check(CLI::Validator(CheckWindowSize, ""))
        ->option_text("WxH");
    cli.add_flag("--fullscreen", options.fullscreen, "Start full screen (F11 toggles)");
    cli.add_flag("--mute", options.mute, "No sound this run (the saved sound settings stay as they are)");
    cli.add_option("--input", options.inputPath, "Replay scripted touches, taps and keys (JSON lines)")
        ->check(CLI::ExistingFile);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    std::smatch size;
    if (std::regex_match(windowSize, size, kWindowSize)) {
        options.windowWidth = std::stoi(size[1].str());
        options.windowHeight = std::stoi(size[2].str());
    }
    return std::nullopt;
}

}  // namespace App
