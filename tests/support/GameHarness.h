/*
 * Wires a runtime to servers the harness owns, so a test can step frames and then check what was
 * logged. The constructor registers the servers and a log sink that appends to `lines`, Step
 * drives the runtime, and Logged searches the lines gathered since construction.
 */
#pragma once
// A headless engine for game tests: an in-memory store, recording haptics, local analytics,
// tweens, and a log sink that keeps every line.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/analytics/AnalyticsServer.h"
#include "engine/haptics/Haptics.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenManager.h"

namespace Testing {

struct LogLine {
    Engine::LogLevel level;
    std::string text;
};

class GameHarness {
public:
    GameHarness() : store(Engine::Store::Open(":memory:")), runtime(Settings()), tweens(runtime) {
        runtime.SetServer<Engine::Store>(store.get());
        runtime.SetServer<Engine::HapticsServer>(&haptics);
        runtime.SetServer<Engine::AnalyticsServer>(&analytics);
        // The sink captures `this`, so the destructor removes it before `lines` is destroyed.
        _sink = Engine::LogSinks::Add([this](Engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~GameHarness() { Engine::LogSinks::Remove(_sink); }

    /// Runs `count` frames of `dt` seconds.
    void Step(int count = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) runtime.Step(dt);
    }
    // Matches the whole text at whatever level: "wave 2" does not find "wave 2 started".
    bool Logged(std::string_view text) const {
        for (const LogLine& line : lines)
            if (line.text == text) return true;
        return false;
    }

    // The servers are declared ahead of the runtime that is given their raw pointers, so they
    // outlive it.
    std::unique_ptr<Engine::Store> store;
    Engine::RecordingHaptics haptics;
    Engine::AnalyticsServer analytics;
    Engine::Runtime runtime;
    Engine::TweenManager tweens;
    std::vector<LogLine> lines;

private:
    static Engine::RuntimeSettings Settings() {
        Engine::RuntimeSettings s;
        s.headless = true;
        return s;
    }
    int _sink = 0;
};

}  // namespace Testing
