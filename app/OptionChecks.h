#pragma once
#include <CLI/CLI.hpp>
#include <functional>
#include <limits>
#include <string>

namespace App {

/// Checks of the command line's values, each a one-line reason a usage error names the option with.

/// A path the run writes at its end: refused now, with the reason, if it could not be written
/// then. `suffix` (e.g. ".png") is the ending the name must have, if any.
CLI::Validator WritableFile(std::string suffix = {});
/// A regular file that can be read (a FIFO or a folder would block or fail mid-run).
CLI::Validator ReadableRegularFile();
/// A folder that exists.
CLI::Validator ExistingFolder();

/// Adds option `name` taking a whole number from `min` to `max` and hands it to `set`; text
/// that is not such a number is a usage error saying what the option takes.
CLI::Option* AddWholeNumber(CLI::App& cli, const std::string& name, long long min, long long max,
                            std::function<void(long long)> set, const std::string& description);
/// Adds option `name` taking a finite number above `min` (exclusive) and at most `max`.
CLI::Option* AddNumberAbove(CLI::App& cli, const std::string& name, double min, double max,
                            std::function<void(double)> set, const std::string& description);

}  // namespace App
