// The synthesiser renders the same samples for the same description, on every run: a table of
// descriptions, one of each kind a designer writes, and a digest of what each renders to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "engine/audio/SoundSynth.h"

namespace {

using Engine::MusicDescription;
using Engine::MusicVoice;
using Engine::SoundDescription;
using Engine::SoundSynth;
using Engine::ToneDescription;
using Engine::Waveform;

uint64_t Digest(const std::vector<int16_t>& samples) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the samples' bytes
    for (int16_t sample : samples) {
        for (int shift : {0, 8}) {
            hash ^= static_cast<uint8_t>(static_cast<uint16_t>(sample) >> shift);
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

ToneDescription Tone(Waveform waveform, float pitch) {
    ToneDescription tone;
    tone.waveform = waveform;
    tone.pitch = pitch;
    return tone;
}

struct SynthCase {
    const char* name;
    SoundDescription sound;
    std::size_t samples;
    uint64_t digest;
};

std::vector<SynthCase> SynthCases() {
    std::vector<SynthCase> cases;
    auto add = [&](const char* name, std::vector<ToneDescription> tones, std::size_t samples,
                   uint64_t digest) {
        SoundDescription sound;
        sound.name = name;
        sound.volume = 0.5f;
        sound.tones = std::move(tones);
        cases.push_back({name, sound, samples, digest});
    };
    ToneDescription square = Tone(Waveform::Square, 440);
    square.duty = 0.25f;
    add("Square", {square}, 11246, 4741916067647170284ull);
    ToneDescription saw = Tone(Waveform::Saw, 220);
    saw.slide = -24;
    saw.lowPass = 1500;
    add("SawSlidingDown", {saw}, 11246, 13874994202730477716ull);
    ToneDescription sine = Tone(Waveform::Sine, 660);
    sine.vibratoDepth = 1;
    sine.vibratoRate = 8;
    add("SineWithVibrato", {sine}, 11246, 5501808920110921954ull);
    ToneDescription noise = Tone(Waveform::Noise, 4000);
    noise.lowPass = 2000;
    add("Noise", {noise}, 11246, 2607640611922786239ull);
    ToneDescription late = Tone(Waveform::Sine, 880);
    late.delay = 0.1f;
    add("TwoTonesOneLate", {Tone(Waveform::Square, 440), late}, 15656, 11523802144291301396ull);
    return cases;
}

void PrintTo(const SynthCase& c, std::ostream* out) { *out << c.name; }

class SynthDigest : public testing::TestWithParam<SynthCase> {};

TEST_P(SynthDigest, RendersTheSameSamplesEveryTime) {
    const SynthCase& c = GetParam();
    const std::vector<int16_t> samples = SoundSynth::Render(c.sound);
    EXPECT_EQ(samples, SoundSynth::Render(c.sound)) << "a second render is identical";
    EXPECT_EQ(samples.size(), c.samples) << "delay, attack, sustain and decay at 44100 a second";
    EXPECT_EQ(Digest(samples), c.digest);
    // The envelope starts and ends in silence, so a play never clicks.
    EXPECT_LT(std::abs(samples.front()), 200);
    EXPECT_LT(std::abs(samples.back()), 200);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, SynthDigest, testing::ValuesIn(SynthCases()),
                         [](const testing::TestParamInfo<SynthCase>& info) { return info.param.name; });

TEST(SoundSynth, VolumeScalesTheLevelAndNothingClips) {
    SoundDescription loud;
    loud.volume = 1.0f;
    loud.tones = {Tone(Waveform::Square, 200), Tone(Waveform::Square, 300)};  // two full voices
    SoundDescription quiet = loud;
    quiet.volume = 0.25f;
    auto peak = [](const std::vector<int16_t>& s) {
        int p = 0;
        for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
        return p;
    };
    EXPECT_LE(peak(SoundSynth::Render(loud)), 32767) << "an overloaded mix is held at full scale";
    EXPECT_NEAR(peak(SoundSynth::Render(quiet)), 0.25 * 32767 * 2, 0.25 * 32767);
    EXPECT_LT(peak(SoundSynth::Render(quiet)), peak(SoundSynth::Render(loud)));
}

TEST(SoundSynth, NotesAndTheMusicLoop) {
    EXPECT_DOUBLE_EQ(SoundSynth::NoteFrequency(69), 440.0);
    EXPECT_NEAR(SoundSynth::NoteFrequency(60), 261.626, 1e-3);

    MusicDescription music;
    music.tempo = 120;
    music.stepsPerBeat = 2;  // a step is a quarter second
    music.patternNames = {"A"};
    music.order = {0, 0};
    MusicVoice voice;
    voice.instrument = Tone(Waveform::Sine, 0);
    voice.instrument.decay = 0.6f;  // the last note rings past the end of the loop
    voice.patterns = {{60, MusicVoice::kHold, MusicVoice::kRest, 67}};
    music.voices = {voice};
    const std::vector<int16_t> loop = SoundSynth::Render(music);
    ASSERT_EQ(loop.size(), 2u * 4 * 44100 / 4) << "two passes of four quarter-second steps";
    EXPECT_EQ(loop, SoundSynth::Render(music));
    // The tail of the last note wraps round: the start of the loop is not silent before the
    // first note's attack would have made it so.
    EXPECT_NE(loop[200], 0);
}

}  // namespace
