/*
 * Checks the values of command line options while the line is being parsed, so that a bad one ends
 * in a usage error instead of a failure mid-run. The path checks are CLI11 validators, which pass
 * a value by returning an empty string and refuse it by returning the reason. The number helpers
 * register an option as plain text and parse it themselves; on failure they throw a
 * ValidationError, and the setter runs only once the whole text and its range have passed.
 */
#include "app/OptionChecks.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace App {
namespace {

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
    // Without this test a text shorter than the suffix would put the iterator below before its
    // beginning. With suffix ".png", "shot.PNG" passes and "png" stops here.
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// Why `path` could not be written, or empty when it can. An existing file is opened for writing
// without truncating it; a new one is created and removed again, so even root meets read-only
// file systems and folders that are files here rather than after the run.
std::string WhyNotWritable(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        // Tested before opening, because opening a FIFO for writing can block until something
        // reads it.
        if (!S_ISREG(info.st_mode)) return "not a regular file: " + path;
        const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
        close(fd);
        return {};
    }
    // O_EXCL makes the open fail if anything has appeared at the path since the stat, so the
    // unlink below removes only a file created here. A missing parent folder also ends here,
    // reported through errno.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    close(fd);
    unlink(path.c_str());
    return {};
}

std::string NotANumber(const std::string& takes, const std::string& text) {
    return "takes " + takes + ", got \"" + text + "\"";
}

}  // namespace

CLI::Validator WritableFile(std::string suffix) {
    return CLI::Validator(
        [suffix](std::string& path) -> std::string {
            // The name is tested before the disk is touched, so a wrong ending never creates even
            // the short-lived probe file.
            if (!suffix.empty() && !EndsWithNoCase(path, suffix))
                return "takes a file name ending in " + suffix + ", got \"" + path + "\"";
            return WhyNotWritable(path);
        },
        "");
}

CLI::Validator ReadableRegularFile() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            struct stat info {};
            if (stat(path.c_str(), &info) != 0) return "no such file: " + path;
            if (!S_ISREG(info.st_mode)) return "takes a regular file, and " + path + " is not one";
            if (access(path.c_str(), R_OK) != 0) return "cannot read " + path + ": " + std::strerror(errno);
            return {};
        },
        "");
}

CLI::Validator ExistingFolder() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            std::error_code error;
            // The error_code overload does not throw: a path that cannot be examined counts as no
            // folder.
            return std::filesystem::is_directory(path, error) ? std::string() : "no such folder: " + path;
        },
        "");
}

CLI::Option* AddWholeNumber(CLI::App& cli, const std::string& name, long long min, long long max,
                            std::function<void(long long)> set, const std::string& description) {
    // Built once and captured by value with the other arguments, since the lambda runs during
    // parsing, after this function has returned.
    const std::string takes = fmt::format("a whole number from {} to {}", min, max);
    return cli
        .add_option_function<std::string>(
            name,
            [name, min, max, set, takes](const std::string& text) {
                long long value = 0;
                const char* end = text.data() + text.size();
                const auto [stop, error] = std::from_chars(text.data(), end, value);
                // Empty text and overflow of long long set `error`; "12x" leaves `stop` short of
                // `end`; "-1" parses but falls below a `min` of 0. Both bounds are themselves
                // accepted.
                if (error != std::errc() || stop != end || value < min || value > max)
                    throw CLI::ValidationError(name, NotANumber(takes, text));
                set(value);
            },
            description)
        ->option_text("N");
}

CLI::Option* AddNumberAbove(CLI::App& cli, const std::string& name, double min, double max,
                            std::function<void(double)> set, const std::string& description) {
    const std::string takes = fmt::format("a number above {} and at most {}", min, max);
    return cli
        .add_option_function<std::string>(
            name,
            [name, min, max, set, takes](const std::string& text) {
                char* stop = nullptr;
                // strtod sets errno on a range error but does not clear it on success, so an old
                // ERANGE would refuse a good number.
                errno = 0;
                const double value = std::strtod(text.c_str(), &stop);
                // Empty text needs its own test, as strtod would stop at its terminator and yield
                // 0. With bounds 0 and 1, "0" is refused, "1" accepted, "0.5s" stopped by its tail
                // and "nan" by isfinite.
                if (text.empty() || *stop != '\0' || errno == ERANGE || !std::isfinite(value) ||
                    !(value > min) || !(value <= max))
                    throw CLI::ValidationError(name, NotANumber(takes, text));
                set(value);
            },
            description)
        ->option_text("X");
}

}  // namespace App
