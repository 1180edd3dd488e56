/*
 * Plays haptic impacts while a saved switch is non-zero, keeping that switch in one process-wide
 * optional that is filled from Prefs on first use and written together with the store on each set.
 */
#include "game/toolkit/VibrationUtils.h"

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "game/toolkit/DebugUtils.h"
#include "game/toolkit/Prefs.h"

namespace _Tools::Helpers {

namespace {
// Empty means not loaded yet, which a plain int could not tell apart from a loaded 0.
std::optional<int>& Status() {
    static std::optional<int> status;
    return status;
}

Engine::HapticImpact ToImpact(VibrationScale scale) {
    switch (scale) {
        case VibrationScale::Light: return Engine::HapticImpact::Light;
        case VibrationScale::Heavy: return Engine::HapticImpact::Heavy;
        case VibrationScale::Medium: break;
    }
    return Engine::HapticImpact::Medium;
}
}  // namespace

int VibrationUtils::GetVibrationStatus() {
    if (!Status()) Status() = Prefs::GetInt(VIBRATION_STATUS, 1);
    return *Status();
}

void VibrationUtils::SetVibrationStatus(int status) {
    Status() = status;
    Prefs::SetInt(VIBRATION_STATUS, status);
}

void VibrationUtils::ResetForNewProcess() { Status().reset(); }

void VibrationUtils::VibrateDevice(VibrationScale vibrationScale) {
    // When off, the log line below is skipped too; when on, it is written even without a haptics
    // server.
    if (GetVibrationStatus() == 0) return;
    if (Engine::Runtime::HasCurrent())
        if (auto* haptics = Engine::Runtime::Current().GetServer<Engine::HapticsServer>())
            haptics->PlayImpact(ToImpact(vibrationScale));
    DebugUtils::Log(Engine::EnumToString(vibrationScale) + " Vibration");
}

}  // namespace _Tools::Helpers
