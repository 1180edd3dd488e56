/*
 * Turns the command line into an Options value, or into an exit code when no game should start.
 * Each option is declared with its check and its target, and nothing is read until the parse call;
 * the setters then write into the caller's Options, so a failed parse can leave it partly filled.
 * The window size alone is held as text and split after parsing. Usage errors are reduced to one
 * line on stderr.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <cstdio>
#include <regex>

#include "app/OptionChecks.h"

namespace App {
namespace {

// Each side is 1 to 99999 with no leading zero, which fits an int. The two groups are read again
// after parsing, so the check and the conversion share one pattern.
const std::regex kWindowSize{R"(([1-9][0-9]{0,4})x([1-9][0-9]{0,4}))"};

std::string CheckWindowSize(const std::string& text) {
    return std::regex_match(text, kWindowSize) ? std::string()
                                               : "takes WIDTHxHEIGHT, e.g. 540x960, got \"" + text + "\"";
}

// The one place that maps names to policies: the check and the setter both go through it, so a
// name added here works in both, though the messages and help text list the names separately.
std::optional<AutoPlayPolicy> PolicyNamed(const std::string& name) {
    if (name == "cheapest") return AutoPlayPolicy::Cheapest;
    if (name == "least-bought") return AutoPlayPolicy::LeastBought;
    return std::nullopt;
}

std::string CheckPolicy(const std::string& name) {
    return PolicyNamed(name) ? std::string() : "takes cheapest or least-bought, got \"" + name + "\"";
}

// One line for every usage error, naming the option and what it takes.
std::string UsageLine(const CLI::ParseError& error) {
    const std::string what = error.what();
    const std::size_t colon = what.find(": ");
    // The rewriting below needs a "name: message" shape; a message without a colon is passed on
    // whole.
    if (colon == std::string::npos) return what;
    const std::string before = what.substr(0, colon), after = what.substr(colon + 2);
    // For unexpected arguments the useful part follows the colon: a message ending in ": --foo"
    // becomes "unknown option --foo".
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) return "unknown option " + after;
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return before +
               (after.find("missing") != std::string::npos ? ": needs a value" : ": given more than once");
    // Errors raised by the checks already read well and go out unchanged, such as "--frames: takes
    // a whole number from 0 to 2147483647, got "x"".
    return what;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Railhold: a tower behind fences, zombies, and trains that defend it."};
    cli.set_version_flag("--version", "railhold " RH_VERSION, "Print the version and exit");
    cli.add_flag("--headless", options.headless, "Run without a window, at a fixed time step");
    AddNumberAbove(
        cli, "--dt", 0.0, 1.0, [&](double v) { options.dt = v; }, "Seconds of real time per headless frame");
    // The upper limit is what makes the narrowing cast lossless; --seed does the same with
    // UINT32_MAX.
    AddWholeNumber(
        cli, "--frames", 0, INT_MAX, [&](long long v) { options.frames = static_cast<int>(v); },
        "Stop after this many frames");
    cli.add_option("--save", options.savePath, "The save file (':memory:' keeps nothing)");
    CLI::Option* reset = cli.add_flag("--reset", options.reset, "Clear the saved progress first");
    CLI::Option* backup =
        cli.add_option("--backup", options.backupPath, "Copy the save into this one file and exit (no game)")
            ->option_text("PATH");
    cli.add_option("--restore", options.restorePath, "Replace the save by the backup in this file and exit (no game)")
        ->option_text("PATH")
        ->excludes(backup)
        ->excludes(reset);
    // Completes the set: --backup, --restore and --reset exclude one another in every pairing, so
    // no run is asked to clear or replace a save and also copy it.
    backup->excludes(reset);
    AddWholeNumber(
        cli, "--seed", 0, UINT32_MAX, [&](long long v) { options.seed = static_cast<uint32_t>(v); },
        "Seed of the random generator");
    cli.add_option("--assets", options.assetsDir, "Another copy of the scenes and prefabs")
        ->check(ExistingFolder());
    cli.add_option("--report", options.reportPath, "Write a JSON report of the run here")
        ->check(WritableFile())
        ->option_text("PATH.json");
    cli.add_option("--screenshot", options.screenshotPath,
                   "Write the last frame here as a PNG (headless, it is drawn offscreen)")
        ->check(WritableFile(".png"))
        ->option_text("PATH.png");
    // Stays empty when --window is not given, which the match after parsing relies on.
    std::string windowSize;
    cli.add_option("--window", windowSize, "Window size in WxH (default 540x960, portrait)")
        ->check(CLI::Validator(CheckWindowSize, ""))
        ->option_text("WxH");
    cli.add_flag("--fullscreen", options.fullscreen, "Start full screen (F11 toggles)");
    cli.add_flag("--autoplay", options.autoplay, "Let the built-in player play, tapping the interface as a person would");
    // The dereference depends on CheckPolicy, which CLI11 runs before this setter: a name that
    // PolicyNamed does not know is refused and never gets here.
    cli.add_option_function<std::string>(
           "--autoplay-policy", [&](const std::string& name) { options.autoplayPolicy = *PolicyNamed(name); },
           "How the built-in player chooses what to buy: cheapest (the default) or least-bought")
        ->check(CLI::Validator(CheckPolicy, ""))
        ->option_text("cheapest|least-bought");
    cli.add_flag("--mute", options.mute, "No sound this run (the saved sound settings stay as they are)");
    cli.add_option("--input", options.inputPath, "Replay scripted touches, taps and keys (JSON lines)")
        ->check(ReadableRegularFile());
    cli.add_flag("--verbose", options.verbose,
                 "Print the game's development messages too (warnings and errors always print)");
    cli.footer(
        "The save: $XDG_DATA_HOME/railhold/save.db, else ~/.local/share/railhold/save.db (--save "
        "overrides); back it up and restore it with --backup and --restore, never by copying save.db.\n"
        "Exit codes: 0 played and saved; 1 an unexpected failure (or a screenshot that could not be "
        "written); 2 a bad command line (or --input script); 3 bad game data; 4 the save is in use by "
        "another process, cannot be used, or could not be written by the end (after the report).");
    // Help and version requests are thrown as types derived from ParseError, so they must be
    // caught first; otherwise they would be reported as usage errors. For them cli.exit prints the
    // text and returns 0.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "railhold: %s (railhold --help lists the options)\n", UsageLine(e).c_str());
        return kUsageError;
    }
    std::smatch size;
    // "720x1280" sets 720 and 1280. An empty text does not match, so the size already in `options`
    // stays.
    if (std::regex_match(windowSize, size, kWindowSize)) {
        options.windowWidth = std::stoi(size[1].str());
        options.windowHeight = std::stoi(size[2].str());
    }
    return std::nullopt;
}

}  // namespace App
