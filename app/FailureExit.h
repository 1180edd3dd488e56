#pragma once
#include <exception>
#include <filesystem>

namespace App {

/// Writes the one-line message for an error that ended the run (or kept it from starting) on
/// stderr and returns the exit code it stands for. Bad game data read from `assets` that changed
/// after this binary was built may be a checkout pulled but not rebuilt: the message says so.
int ReportFailure(const std::exception_ptr& error, const std::filesystem::path& assets = {});

}  // namespace App
