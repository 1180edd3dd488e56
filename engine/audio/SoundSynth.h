#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/SoundDescription.h"

namespace Engine {

/// Renders designer descriptions into 16-bit mono samples at kAudioSampleRate. Rendering is
/// deterministic: the same description gives the same samples on every run and machine (noise
/// comes from a fixed-seed generator).
class SoundSynth {
public:
    /// Every tone of the sound, mixed, at the sound's volume.
    static std::vector<int16_t> Render(const SoundDescription& sound);
    /// One pass of the loop. Notes that ring past the end wrap round to its start, so the loop
    /// repeats without a seam.
    static std::vector<int16_t> Render(const MusicDescription& music);
    /// Seconds from the start of a tone to the end of its decay, delay included.
    static double Duration(const ToneDescription& tone);
    /// Hz of a MIDI note number (69 is A4, 440 Hz).
    static double NoteFrequency(int midiNote);
};

}  // namespace Engine
