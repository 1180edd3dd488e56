#pragma once
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace _Tools::Helpers {

/// Impact strengths, by the haptics library's own codes.
enum class VibrationScale : int { Light = 4, Medium = 5, Heavy = 6 };
RH_ENUM_NAMES(VibrationScale, {"Light", 4}, {"Medium", 5}, {"Heavy", 6})

/// Plays a haptic impact while vibration is switched on, and remembers the switch.
struct VibrationUtils {
    static constexpr std::string_view VIBRATION_STATUS = "VibrationStatus";

    static void VibrateDevice(VibrationScale vibrationScale);
    static void SetVibrationStatus(int status);
    /// The switch as this process knows it (read from the store on first use).
    static int GetVibrationStatus();
    /// Forgets the loaded switch, so the next use reads the store again (a new process).
    static void ResetForNewProcess();
};

}  // namespace _Tools::Helpers
