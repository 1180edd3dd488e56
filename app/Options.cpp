#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace App {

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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace App
