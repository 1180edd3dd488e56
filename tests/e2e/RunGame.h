#pragma once
// Runs the real railhold binary headless on the real assets and reads its report.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempDir.h"

namespace E2E {

struct Run {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
    nlohmann::json report;
};

using TempDir = Testing::TempDir;

/// Runs the game headless; `windowed` runs it in a real window instead, drawn offscreen so no
/// display is needed (scripted input then stands in for the player).
inline Run RunGame(const std::string& arguments, const TempDir& dir, bool windowed = false) {
    Run run;
    const std::string report = dir / "report.json";
    std::filesystem::remove(report);
    const std::string command = (windowed ? "SDL_VIDEODRIVER=offscreen " : "") + std::string(RAILHOLD_BINARY) +
                                (windowed ? " " : " --headless ") + arguments + " --report " + report + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(report);
    if (in) run.report = nlohmann::json::parse(in);
    return run;
}

}  // namespace E2E
