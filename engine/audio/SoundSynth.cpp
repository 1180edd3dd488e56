#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// A small deterministic generator for noise: xorshift32.
class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    /// A value in [-1, 1].
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 2147483647.5 - 1.0;
    }

private:
    uint32_t _state;
};

/// Softens the step of a square or saw wave where the phase wraps, so high notes do not alias
/// into a harsh buzz (polynomial band-limited step).
double PolyBlep(double phase, double increment) {
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// The level of a tone's envelope, stepped sample by sample without a division or a branch on
/// the segment in the common case.
class EnvelopeCursor {
public:
    explicit EnvelopeCursor(const ToneDescription& tone)
        : _attackEnd(Samples(tone.attack)),
          _sustainEnd(_attackEnd + Samples(tone.sustain)),
          _decayEnd(_sustainEnd + Samples(tone.decay)),
          _attackStep(1.0 / std::max<std::size_t>(_attackEnd, 1)),
          _decayStep(1.0 / std::max<std::size_t>(_decayEnd - _sustainEnd, 1)) {}
    std::size_t End() const { return _decayEnd; }
    double At(std::size_t i) const {
        if (i < _attackEnd) return i * _attackStep;
        if (i < _sustainEnd) return 1.0;
        const double left = 1.0 - (i - _sustainEnd) * _decayStep;
        return left * left;  // a natural fall: fast at first, then a soft tail
    }

private:
    static std::size_t Samples(double seconds) {
        return static_cast<std::size_t>(std::ceil(seconds * kAudioSampleRate));
    }
    std::size_t _attackEnd, _sustainEnd, _decayEnd;
    double _attackStep, _decayStep;
};

/// One period of a sine, looked up with linear interpolation: the synthesiser's inner loop runs
/// for every sample of every note, and std::sin would be most of its cost.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) _values[i] = std::sin(kTwoPi * i / kSize);
    }
    /// sin(2π·phase) for a phase in [0, 1).
    double operator()(double phase) const {
        const double at = phase * kSize;
        const int i = static_cast<int>(at);
        return _values[i] + (_values[i + 1] - _values[i]) * (at - i);
    }

private:
    double _values[kSize + 1];
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

/// Samples between updates of a tone's frequency: slides and vibrato move slowly enough that
/// the ear hears no steps at this rate (about 2.8 kHz).
constexpr std::size_t kControlSamples = 16;

/// Adds one tone, starting at sample `start` of `out` (indices wrap round when `wrap` is set).
void AddTone(const ToneDescription& tone, double gain, uint32_t seed, std::vector<float>& out,
             std::size_t start, bool wrap) {
    const double rate = kAudioSampleRate;
    const EnvelopeCursor envelope(tone);
    // Stop at the end of the buffer unless the tone wraps round to its start.
    const std::size_t count =
        wrap ? envelope.End() : std::min(envelope.End(), out.size() - std::min(start, out.size()));
    const SineTable& sine = Sine();
    NoiseGenerator noise(seed);
    double phase = 0.0;
    double increment = 0.0;
    double noiseValue = noise.Next();
    double low1 = 0.0;
    double low2 = 0.0;
    const double alpha = 1.0 - std::exp(-kTwoPi * tone.lowPass / rate);
    const bool bends = tone.slide != 0.0f || tone.vibratoDepth != 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 0 || (bends && i % kControlSamples == 0)) {
            const double t = static_cast<double>(i) / rate;
            double vibratoPhase = tone.vibratoRate * t;
            vibratoPhase -= std::floor(vibratoPhase);
            const double semitones = tone.slide * t + tone.vibratoDepth * sine(vibratoPhase);
            increment = std::clamp(tone.pitch * std::exp2(semitones / 12.0), 1.0, rate * 0.45) / rate;
        }
        double value = 0.0;
        switch (tone.waveform) {
            case Waveform::Square: {
                double fall = phase + 1.0 - tone.duty;
                if (fall >= 1.0) fall -= 1.0;
                value =
                    (phase < tone.duty ? 1.0 : -1.0) + PolyBlep(phase, increment) - PolyBlep(fall, increment);
                break;
            }
            case Waveform::Saw:
                value = 2.0 * phase - 1.0 - PolyBlep(phase, increment);
                break;
            case Waveform::Sine:
                value = sine(phase);
                break;
            case Waveform::Noise:
                value = noiseValue;
                break;
        }
        phase += increment;
        if (phase >= 1.0) {
            phase -= 1.0;
            noiseValue = noise.Next();
        }
        // Two one-pole stages: a gentle 12 dB an octave slope above the cut-off.
        low1 += alpha * (value - low1);
        low2 += alpha * (low1 - low2);
        std::size_t at = start + i;
        if (at >= out.size()) at %= out.size();
        out[at] += static_cast<float>(gain * envelope.At(i) * low2);
    }
}

std::vector<int16_t> ToSamples(const std::vector<float>& mix) {
    // A high-pass just below hearing removes the offset an uneven square leaves, which would
    // otherwise click where the sound starts and stops.
    double previousIn = 0.0;
    double previousOut = 0.0;
    constexpr double kKeep = 0.9985;
    std::vector<int16_t> samples(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double out = mix[i] - previousIn + kKeep * previousOut;
        previousIn = mix[i];
        previousOut = out;
        const double scaled = std::clamp(out, -1.0, 1.0) * 32767.0;
        samples[i] =
            static_cast<int16_t>(scaled + (scaled < 0.0 ? -0.5 : 0.5));  // rounded, as lround, cheaply
    }
    return samples;
}

}  // namespace

double SoundSynth::Duration(const ToneDescription& tone) {
    return tone.delay + tone.attack + tone.sustain + tone.decay;
}

double SoundSynth::NoteFrequency(int midiNote) { return 440.0 * std::exp2((midiNote - 69) / 12.0); }

std::vector<int16_t> SoundSynth::Render(const SoundDescription& sound) {
    double seconds = 0.0;
    for (const ToneDescription& tone : sound.tones) seconds = std::max(seconds, Duration(tone));
    std::vector<float> mix(static_cast<std::size_t>(std::ceil(seconds * kAudioSampleRate)), 0.0f);
    uint32_t seed = 0x5EED1234u;
    for (const ToneDescription& tone : sound.tones) {
        const auto start = static_cast<std::size_t>(std::lround(tone.delay * kAudioSampleRate));
        AddTone(tone, sound.volume * tone.volume, seed, mix, start, false);
        seed = seed * 1664525u + 1013904223u;
    }
    return ToSamples(mix);
}

std::vector<int16_t> SoundSynth::Render(const MusicDescription& music) {
    const double stepSeconds = 60.0 / (music.tempo * music.stepsPerBeat);
    std::size_t steps = 0;
    for (int pattern : music.order) steps += music.voices.front().patterns[pattern].size();
    std::vector<float> mix(static_cast<std::size_t>(std::lround(steps * stepSeconds * kAudioSampleRate)),
                           0.0f);
    uint32_t seed = 0x3A11u;
    for (const MusicVoice& voice : music.voices) {
        // The voice's notes in playing order, then each note with the holds that follow it.
        std::vector<int> row;
        for (int pattern : music.order)
            row.insert(row.end(), voice.patterns[pattern].begin(), voice.patterns[pattern].end());
        for (std::size_t step = 0; step < row.size(); ++step) {
            if (row[step] < 0) continue;
            std::size_t holds = 0;
            while (step + holds + 1 < row.size() && row[step + holds + 1] == MusicVoice::kHold) ++holds;
            ToneDescription note = voice.instrument;
            note.pitch = static_cast<float>(NoteFrequency(row[step]));
            note.sustain += static_cast<float>(holds * stepSeconds);
            const auto start = static_cast<std::size_t>(std::lround(step * stepSeconds * kAudioSampleRate));
            AddTone(note, music.volume * voice.instrument.volume, seed, mix, start, true);
            seed = seed * 1664525u + 1013904223u;
        }
    }
    return ToSamples(mix);
}

}  // namespace Engine
