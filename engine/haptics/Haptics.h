#pragma once
#include <vector>

namespace Engine {

/// The three impact strengths a phone's haptics offer.
enum class HapticImpact { Light, Medium, Heavy };

/// Plays haptic impacts. The window's implementation rumbles a game controller; headless runs
/// and tests use the recording one.
class HapticsServer {
public:
    virtual ~HapticsServer() = default;
    virtual void PlayImpact(HapticImpact impact) = 0;
};

/// Remembers every impact asked for and plays nothing.
class RecordingHaptics final : public HapticsServer {
public:
    void PlayImpact(HapticImpact impact) override { _played.push_back(impact); }
    const std::vector<HapticImpact>& Played() const { return _played; }

private:
    std::vector<HapticImpact> _played;
};

/// Local-only analytics: the initialise call is recorded and nothing leaves the machine.
class AnalyticsServer {
public:
    void Initialize() { ++_initializeCalls; }
    int InitializeCalls() const { return _initializeCalls; }

private:
    int _initializeCalls = 0;
};

}  // namespace Engine
