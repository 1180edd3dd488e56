#pragma once
// Designer descriptions of sounds and of the music loop, as read from assets/sounds/*.json. The
// synthesiser turns them into samples once, at load.
#include <string>
#include <vector>

namespace Engine {

/// Samples per second of every rendered sound and of the device the server opens.
inline constexpr int kAudioSampleRate = 44100;

enum class Waveform { Square, Saw, Sine, Noise };

/// Which clock a sound follows: game sounds stop with the game (time scale 0) and are refused
/// while it is paused; interface sounds always play.
enum class SoundBus { Game, Interface };

/// One voice of a sound: an oscillator shaped by an envelope, a pitch that slides and wobbles,
/// and a low-pass filter.
struct ToneDescription {
    Waveform waveform = Waveform::Square;
    /// Square only: the share of each period spent high (0.5 is a plain square).
    float duty = 0.5f;
    /// Seconds rising from silence, held at full level, and falling back to silence.
    float attack = 0.005f;
    float sustain = 0.05f;
    float decay = 0.2f;
    /// Hz at the start. For noise, how many new random values a second (higher is brighter).
    float pitch = 440.0f;
    /// Semitones per second the pitch moves (negative falls).
    float slide = 0.0f;
    /// Vibrato depth in semitones and its rate in Hz (a depth of 0 is none).
    float vibratoDepth = 0.0f;
    float vibratoRate = 6.0f;
    /// Cut-off of the low-pass filter in Hz.
    float lowPass = 8000.0f;
    /// Level of this voice, 0 to 1.
    float volume = 1.0f;
    /// Seconds after the sound's start at which this voice begins.
    float delay = 0.0f;
};

struct SoundDescription {
    std::string name;  // the file's stem: "purchase" for purchase.json
    SoundBus bus = SoundBus::Game;
    /// Level of the whole sound, 0 to 1.
    float volume = 0.5f;
    /// How many plays of this sound may sound at once; further plays are dropped.
    int maxInstances = 3;
    /// Each play picks a pitch within ± this many semitones, so repeats do not drone.
    float pitchVariation = 0.0f;
    std::vector<ToneDescription> tones;
};

/// One voice of the music: an instrument (a tone without delay) and its note patterns.
struct MusicVoice {
    std::string name;
    ToneDescription instrument;
    /// One note row per pattern; a row is one entry per step: a MIDI note number, kHold (the
    /// previous note goes on) or kRest.
    std::vector<std::vector<int>> patterns;
    static constexpr int kHold = -1;
    static constexpr int kRest = -2;
};

struct MusicDescription {
    std::string name;
    float tempo = 90.0f;  // beats a minute
    int stepsPerBeat = 2;
    float volume = 0.3f;
    std::vector<std::string> patternNames;
    /// Pattern indices in the order they play; the end leads back to the start.
    std::vector<int> order;
    std::vector<MusicVoice> voices;
};

/// The last stage of the mix, the master bus: what every channel is mixed at, the loudest sample
/// let out, and how fast the limiter's gain comes back after a peak.
struct MasterBusDescription {
    /// Each channel's share of full scale before the limiter, which gives the level back.
    float headroom = 0.25f;
    /// The loudest sample out, as a fraction of full scale (0.89 is -1 dBFS).
    float ceiling = 0.89f;
    /// Seconds the gain takes to come back most of the way after a peak.
    float releaseSeconds = 0.15f;
};

}  // namespace Engine
