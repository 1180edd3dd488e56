#pragma once

namespace _Tools::Helpers {

/// A countdown restarted every `period` seconds of game time, counted down a frame at a time.
/// It keeps what a frame overshoots, so at any frame step its events come `period` apart on
/// average, rather than a period rounded up to whole frames.
struct Countdown {
    /// Counts `elapsed` seconds off `remaining` and returns how many periods ran out in them,
    /// restarting `remaining` after each. A period of zero or less runs out once a frame.
    static int Advance(float& remaining, float elapsed, float period) {
        remaining -= elapsed;
        if (remaining > 0.0f) return 0;
        if (!(period > 0.0f)) {
            remaining = 0.0f;
            return 1;
        }
        const int due = 1 + static_cast<int>(-remaining / period);
        remaining += static_cast<float>(due) * period;
        return due;
    }
};

}  // namespace _Tools::Helpers
