#pragma once

namespace Engine {

/// Local-only analytics: the initialise call is recorded and nothing leaves the machine.
class AnalyticsServer {
public:
    void Initialize() { ++_initializeCalls; }
    int InitializeCalls() const { return _initializeCalls; }

private:
    int _initializeCalls = 0;
};

}  // namespace Engine
