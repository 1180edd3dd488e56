#pragma once

namespace App {

/// While it lives, every engine warning and error is also a line on stderr ("railhold: warning:
/// ..."), so a bad value is seen when it happens, not only counted in the report.
class TerminalLog {
public:
    TerminalLog();
    ~TerminalLog();
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;

private:
    int _id;
};

}  // namespace App
