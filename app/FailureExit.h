#pragma once
#include <exception>

namespace App {

/// Writes the one-line message for an error that ended the run (or kept it from starting) on
/// stderr and returns the exit code it stands for.
int ReportFailure(const std::exception_ptr& error);

}  // namespace App
