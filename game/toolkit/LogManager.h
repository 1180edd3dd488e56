/*
 * Copies the logging switches and colours set on a scene component into the static state of
 * DebugUtils when the component wakes. Messages logged before that follow the defaults of
 * DebugUtils, which equal the ones here.
 */
#pragma once
#include "game/toolkit/DebugUtils.h"
#include "game/toolkit/Singleton.h"

namespace _Tools::Managers {

/// Sets the logging flags and colours from the scene.
class LogManager final : public Helpers::Singleton<LogManager> {
    RH_COMPONENT(LogManager)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        RH_FIELD(v, _isLogEnabled);
        RH_FIELD(v, _isWarningEnabled);
        RH_FIELD(v, _isErrorEnabled);
        RH_FIELD(v, _logColor);
        RH_FIELD(v, _warningColor);
        RH_FIELD(v, _errorColor);
    }

protected:
    void OnAwake() override {
        Singleton::OnAwake();
        // These setters write static state, so the values stay in force after this component is
        // gone, until something sets them again. Changing a field after waking has no effect on
        // logging, since the copy is made only here.
        Helpers::DebugUtils::UpdateLogStatus(_isLogEnabled);
        Helpers::DebugUtils::UpdateWarningStatus(_isWarningEnabled);
        Helpers::DebugUtils::UpdateErrorStatus(_isErrorEnabled);
        Helpers::DebugUtils::UpdateLogColor(_logColor);
        Helpers::DebugUtils::UpdateWarningColor(_warningColor);
        Helpers::DebugUtils::UpdateErrorColor(_errorColor);
    }

private:
    bool _isLogEnabled = true;
    bool _isWarningEnabled = true;
    bool _isErrorEnabled = true;
    Engine::Color _logColor{1, 1, 1, 1};
    Engine::Color _warningColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    Engine::Color _errorColor{1, 0, 0, 1};
};

}  // namespace _Tools::Managers
