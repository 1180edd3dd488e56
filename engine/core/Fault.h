#pragma once
#include <string_view>

#include "engine/core/Log.h"

namespace Engine {

/// Whether this is a development build (Debug, RelWithDebInfo): one for whoever builds the game.
#ifdef RH_DEVELOPMENT
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

/// Who must act on a fault met during play. Bad designer data never gets this far: the loader
/// refuses it before the first frame (`DataError`, exit 3).
enum class FaultKind {
    /// The scene or its data lack a piece, or hold one that cannot be used (a manager, reference,
    /// pool, sound, layer or animation state): the developer's. Play goes on without the piece.
    Scene,
    /// What the player owns went wrong (the save holds a value the game cannot use, or cannot be
    /// written; an input script replays late): the player's. Play goes on; progress that could
    /// not be written ends the run with exit 4 after the report.
    Player,
    /// What the code itself guarantees did not hold: a development-only check.
    Code,
};
inline constexpr int kFaultKindCount = 3;

/// What a kind of fault does.
struct FaultPolicy {
    std::string_view name;  ///< its key in the report's `faults`
    bool counted;           ///< counted in the report
    bool developmentOnly;   ///< met in development builds only: a release build does not look
    bool playerMessage;     ///< its line reaches the player's terminal, in every build
    bool stops;             ///< the run stops at it (an assertion)
};

constexpr FaultPolicy PolicyOf(FaultKind kind) {
    switch (kind) {
        case FaultKind::Scene:
            return {"scene", true, true, false, false};
        case FaultKind::Player:
            return {"player", true, false, true, false};
        case FaultKind::Code:
            return {"code", false, true, false, true};
    }
    return {};
}

/// The one way play reports a fault. Each call says its kind; the kind decides who sees the line,
/// whether play goes on and what the report counts. Lines go to the log sinks (the terminal prints
/// warnings and errors, the report counts lines per level as well).
class Fault {
public:
    /// A scene fault, said at `level` (an error when a piece is missing, a warning when what is
    /// there is only partly usable) and counted. Release builds do neither.
    static void Scene(std::string_view message, LogLevel level = LogLevel::Error);
    /// A player fault: a line in every build (a warning unless the run can no longer do what was
    /// asked of it), counted.
    static void Player(std::string_view message, LogLevel level = LogLevel::Warning);
    /// A code check: when `holds` is false, a development build writes the message and stops.
    /// Release builds do not look. Returns `holds`, so the caller can still step around it.
    static bool Check(bool holds, std::string_view message);

private:
    static void Count(FaultKind kind);
};

/// Counts faults per kind while it lives.
class FaultCounter {
public:
    FaultCounter();
    ~FaultCounter();
    FaultCounter(const FaultCounter&) = delete;
    FaultCounter& operator=(const FaultCounter&) = delete;
    int Count(FaultKind kind) const { return _counts[static_cast<int>(kind)]; }

private:
    friend class Fault;
    int _counts[kFaultKindCount] = {0, 0, 0};
};

}  // namespace Engine
