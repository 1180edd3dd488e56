/*
 * Turns the parsed JSON of one sound file into a description struct, and throws DataError at the
 * first thing that breaks a rule. The file's "type" picks the branch, which refuses unknown keys
 * before it reads values through shared helpers; absent optional keys keep the defaults set in the
 * description structs. A path string such as `tones[1]` is passed down the calls so that a failure
 * can name its place. SoundSynth leans on these checks: its music render takes the loop length
 * from the first voice and indexes the patterns of every voice without testing them.
 */
#include "engine/audio/SoundJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>

#include "engine/audio/SoundSynth.h"
#include "engine/data/DataError.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

/// The longest sound an effect may be: anything longer is a music loop, or a mistake.
constexpr double kMaxEffectSeconds = 10.0;
/// The most tones one effect layers: each is rendered over the whole effect.
constexpr std::size_t kMaxTones = 16;
/// The longest music loop: it is rendered whole at load, about 88 KB a second.
constexpr double kMaxMusicSeconds = 300.0;

// Holds nothing but the file name, for messages; results are returned by value. Fail never
// returns, so the lines after a check may rely on what it tested.
class SoundReader {
public:
    explicit SoundReader(const std::string& file) : _file(file) {}

    // The object test comes first because everything below looks keys up by name. The struct
    // returned by the chosen branch becomes the active alternative of the variant.
    SoundFile ReadFile(const Json& root, const std::string& name) {
        if (!root.is_object()) Fail("", "an object", root);
        const Json* type = Find(root, "type");
        if (!type) Fail("type", "missing (it is required: \"sound\", \"music\" or \"master\")");
        // Comparing a JSON value with text is simply false when the value is not a string, so
        // `"type": 5` reaches the last Fail instead of raising a JSON type error. The waveform and
        // bus choices below work the same way.
        if (*type == "sound") return Sound(root, name);
        if (*type == "music") return Music(root, name);
        if (*type == "master") return MasterBus(root);
        Fail("type", "\"sound\", \"music\" or \"master\"", *type);
    }

private:
    // Shows the offending value as JSON text, so strings keep their quotes. A maxInstances of 20
    // ends in "maxInstances: expected a whole number from 1 to 16, got 20".
    [[noreturn]] void Fail(const std::string& where, std::string_view expected, const Json& got) const {
        std::string text = got.dump();
        // Keeps a large object or list from flooding the message: 77 bytes and three dots make 80.
        if (text.size() > 80) text = text.substr(0, 77) + "...";
        throw DataError(fmt::format("{}: {}expected {}, got {}", _file, Place(where), expected, text));
    }
    // For mistakes with no single value to show, such as a missing key; the message is used as it
    // stands, without "expected".
    [[noreturn]] void Fail(const std::string& where, std::string_view message) const {
        throw DataError(fmt::format("{}: {}{}", _file, Place(where), message));
    }
    static std::string Place(const std::string& where) { return where.empty() ? "" : where + ": "; }
    // Builds the path for messages: "" and "bus" give "bus", "tones[1]" and "decay" give
    // "tones[1].decay".
    static std::string Join(const std::string& where, std::string_view key) {
        return where.empty() ? std::string(key) : fmt::format("{}.{}", where, key);
    }
    // Returns a pointer into the document, or null when the key is absent. A key written with the
    // value null is found, so it goes on to the type checks and fails there rather than taking the
    // default.
    static const Json* Find(const Json& object, std::string_view key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // Without this, a misspelt optional key would be ignored and its default used in silence. It
    // stops at the first unknown key and lists the accepted ones.
    void OnlyKeys(const Json& object, const std::string& where,
                  std::initializer_list<std::string_view> keys) const {
        for (const auto& item : object.items()) {
            bool known = false;
            for (std::string_view key : keys) known = known || item.key() == key;
            if (known) continue;
            std::string list;
            for (std::string_view key : keys) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", key);
            Fail(Join(where, item.key()), fmt::format("unknown key (known keys: {})", list));
        }
    }
    const Json& Required(const Json& object, const std::string& where, std::string_view key) const {
        const Json* value = Find(object, key);
        if (!value) Fail(Join(where, key), "missing (it is required)");
        return *value;
    }
    /// A number in [low, high]; `fallback` when the key is absent.
    float Number(const Json& object, const std::string& where, std::string_view key, float fallback,
                 double low, double high, std::string_view unit) const {
        const Json* value = Find(object, key);
        if (!value) return fallback;
        // The type is tested first, because get<double>() on a string would throw the JSON
        // library's own error instead of DataError. The limits are compared as double, before the
        // value is narrowed to float, and both ends are allowed.
        if (!value->is_number() || value->get<double>() < low || value->get<double>() > high)
            Fail(Join(where, key), fmt::format("a number from {} to {}{}", low, high, unit), *value);
        return value->get<float>();
    }
    int Integer(const Json& object, const std::string& where, std::string_view key, int fallback, int low,
                int high) const {
        const Json* value = Find(object, key);
        if (!value) return fallback;
        // 3.0 is refused, since the JSON library stores it as a floating-point number. The range
        // is tested as long long so that a value too big for int, such as 5000000000, is caught
        // before the narrowing below.
        if (!value->is_number_integer() || value->get<long long>() < low || value->get<long long>() > high)
            Fail(Join(where, key), fmt::format("a whole number from {} to {}", low, high), *value);
        return value->get<int>();
    }

    // Reads a tone of an effect or, with `instrument` set, the voice of a piece of music. An
    // instrument may not give pitch, slide or delay: the render sets the pitch from each note, and
    // slide and delay stay at 0.
    ToneDescription Tone(const Json& object, const std::string& where, bool instrument) {
        if (!object.is_object()) Fail(where, "an object", object);
        if (instrument)
            OnlyKeys(object, where,
                     {"waveform", "duty", "attack", "sustain", "decay", "vibrato", "lowPass", "volume"});
        else
            OnlyKeys(object, where,
                     {"waveform", "duty", "attack", "sustain", "decay", "pitch", "slide", "vibrato",
                      "lowPass", "volume", "delay"});
        ToneDescription tone;
        const Json& waveform = Required(object, where, "waveform");
        if (waveform == "square")
            tone.waveform = Waveform::Square;
        else if (waveform == "saw")
            tone.waveform = Waveform::Saw;
        else if (waveform == "sine")
            tone.waveform = Waveform::Sine;
        else if (waveform == "noise")
            tone.waveform = Waveform::Noise;
        else
            Fail(Join(where, "waveform"), "\"square\", \"saw\", \"sine\" or \"noise\"", waveform);
        // Read for every waveform, though only the square uses it. The limits stay clear of 0 and
        // 1, so each period keeps both a high and a low part.
        tone.duty = Number(object, where, "duty", tone.duty, 0.05, 0.95, " (share of a period)");
        // An attack and a decay of a few samples at least, or the sound starts and stops with a click.
        tone.attack = Number(object, where, "attack", tone.attack, 0.001, 5, " seconds");
        tone.sustain = Number(object, where, "sustain", tone.sustain, 0, 10, " seconds");
        // The least decay, 0.005 seconds, is 220.5 samples at 44100 a second, which the
        // synthesiser rounds up to 221.
        tone.decay = Number(object, where, "decay", tone.decay, 0.005, 10, " seconds");
        if (!instrument) {
            // Called only for its check: Number alone would quietly fall back to 440 Hz when the
            // pitch is missing.
            Required(object, where, "pitch");
            tone.pitch = Number(object, where, "pitch", tone.pitch, 20, 20000, " Hz");
            tone.slide = Number(object, where, "slide", tone.slide, -96, 96, " semitones a second");
            tone.delay = Number(object, where, "delay", tone.delay, 0, 5, " seconds");
        }
        // Both keys inside are optional. A vibrato with a rate but no depth gets depth 0, which is
        // no vibrato.
        if (const Json* vibrato = Find(object, "vibrato")) {
            const std::string at = Join(where, "vibrato");
            if (!vibrato->is_object()) Fail(at, "an object with \"depth\" and \"rate\"", *vibrato);
            OnlyKeys(*vibrato, at, {"depth", "rate"});
            tone.vibratoDepth = Number(*vibrato, at, "depth", 0.0f, 0, 12, " semitones");
            tone.vibratoRate = Number(*vibrato, at, "rate", tone.vibratoRate, 0.1, 30, " Hz");
        }
        tone.lowPass = Number(object, where, "lowPass", tone.lowPass, 50, 20000, " Hz");
        tone.volume = Number(object, where, "volume", tone.volume, 0, 1, "");
        return tone;
    }

    SoundDescription Sound(const Json& root, const std::string& name) {
        OnlyKeys(root, "", {"type", "bus", "volume", "maxInstances", "pitchVariation", "tones"});
        SoundDescription sound;
        sound.name = name;
        if (const Json* bus = Find(root, "bus")) {
            if (*bus == "game")
                sound.bus = SoundBus::Game;
            else if (*bus == "interface")
                sound.bus = SoundBus::Interface;
            else
                Fail("bus", "\"game\" (follows game time) or \"interface\" (always plays)", *bus);
        }
        sound.volume = Number(root, "", "volume", sound.volume, 0, 1, "");
        sound.maxInstances = Integer(root, "", "maxInstances", sound.maxInstances, 1, 16);
        sound.pitchVariation = Number(root, "", "pitchVariation", sound.pitchVariation, 0, 12, " semitones");
        const Json& tones = Required(root, "", "tones");
        // An empty list is refused because the render's length comes from its longest tone, so no
        // tones would mean no samples.
        if (!tones.is_array() || tones.empty()) Fail("tones", "a list of one or more tones", tones);
        if (tones.size() > kMaxTones)
            Fail("tones", fmt::format("{} tones, and a sound layers at most {}", tones.size(), kMaxTones));
        for (std::size_t i = 0; i < tones.size(); ++i) {
            const std::string where = fmt::format("tones[{}]", i);
            sound.tones.push_back(Tone(tones[i], where, false));
            // Each part can be within its own range and the sum still too long: delay 2, attack 1,
            // sustain 3 and decay 5 make 11 seconds. Testing tone by tone is enough, as the sound
            // lasts as long as its longest tone.
            if (SoundSynth::Duration(sound.tones.back()) > kMaxEffectSeconds)
                Fail(where, fmt::format(
                                "delay, attack, sustain and decay of at most {} seconds together, got {:.3g}",
                                kMaxEffectSeconds, SoundSynth::Duration(sound.tones.back())));
        }
        return sound;
    }

    // Splits the text at white space and gives one entry per word, so "C4 - . E4" becomes 60,
    // kHold, kRest, 64. Steps in messages count from 1.
    std::vector<int> Row(const Json& text, const std::string& where) const {
        if (!text.is_string()) Fail(where, "a row of notes such as \"C4 - E4 .\"", text);
        std::istringstream words(text.get<std::string>());
        std::vector<int> row;
        std::string word;
        while (words >> word) {
            if (word == "-") {
                // A hold may follow a note or another hold. The render joins the rows in playing
                // order, so a hold at the start of a row would attach to whatever the pattern
                // before it ended on, and change with the order.
                if (row.empty() || row.back() == MusicVoice::kRest)
                    Fail(where, fmt::format("step {}: \"-\" holds a note, and no note comes before it",
                                            row.size() + 1));
                row.push_back(MusicVoice::kHold);
            } else if (word == ".") {
                row.push_back(MusicVoice::kRest);
            } else {
                const int note = ParseNoteName(word);
                if (note < 0)
                    Fail(where,
                         fmt::format("step {}: expected a note (C4, F#3, Bb2), \"-\" (hold) or \".\" (rest), "
                                     "got \"{}\"",
                                     row.size() + 1, word));
                row.push_back(note);
            }
        }
        // Reached when the text is empty or only white space; a pattern needs at least one step.
        if (row.empty()) Fail(where, "a row of notes such as \"C4 - E4 .\"", text);
        return row;
    }

    // Every setting is optional, so a file with only its type gives the defaults. No lower limit
    // is 0.
    MasterBusDescription MasterBus(const Json& root) const {
        OnlyKeys(root, "", {"type", "headroom", "ceiling", "release"});
        MasterBusDescription bus;
        bus.headroom = Number(root, "", "headroom", bus.headroom, 0.01, 1, " (each channel's share of full scale)");
        bus.ceiling = Number(root, "", "ceiling", bus.ceiling, 0.1, 1, " (share of full scale)");
        bus.releaseSeconds = Number(root, "", "release", bus.releaseSeconds, 0.001, 5, " seconds");
        return bus;
    }

    // The order list is fetched early but resolved last, because the pattern names it refers to
    // are known only once the first voice has been read.
    MusicDescription Music(const Json& root, const std::string& name) {
        OnlyKeys(root, "", {"type", "tempo", "stepsPerBeat", "volume", "order", "voices"});
        MusicDescription music;
        music.name = name;
        music.tempo = Number(root, "", "tempo", music.tempo, 30, 240, " beats a minute");
        music.stepsPerBeat = Integer(root, "", "stepsPerBeat", music.stepsPerBeat, 1, 8);
        music.volume = Number(root, "", "volume", music.volume, 0, 1, "");
        const Json& order = Required(root, "", "order");
        if (!order.is_array() || order.empty()) Fail("order", "a list of pattern names", order);
        const Json& voices = Required(root, "", "voices");
        if (!voices.is_object() || voices.empty() || voices.size() > 4)
            Fail("voices", "an object of one to four voices by name", voices);
        // The JSON library keeps object keys sorted, so the first voice is the first by name, not
        // the first written in the file. Pattern names are sorted in the same way.
        for (const auto& [voiceName, voiceJson] : voices.items()) {
            const std::string where = Join("voices", voiceName);
            if (!voiceJson.is_object())
                Fail(where, "an object with \"instrument\" and \"patterns\"", voiceJson);
            OnlyKeys(voiceJson, where, {"instrument", "patterns"});
            MusicVoice voice;
            voice.name = voiceName;
            voice.instrument =
                Tone(Required(voiceJson, where, "instrument"), Join(where, "instrument"), true);
            const Json& patterns = Required(voiceJson, where, "patterns");
            if (!patterns.is_object() || patterns.empty())
                Fail(Join(where, "patterns"), "an object of note rows by pattern name", patterns);
            // The first voice sets the pattern names, and their positions here are the indices
            // used by each voice's patterns and by music.order.
            if (music.voices.empty()) {
                for (const auto& item : patterns.items()) music.patternNames.push_back(item.key());
            }
            // Finds patterns this voice lacks; the loop after it finds extra ones, so all voices
            // end with the same set. The first voice passes both by construction, so
            // voices.front() exists whenever a message needs it.
            for (const std::string& patternName : music.patternNames)
                if (!Find(patterns, patternName))
                    Fail(Join(Join(where, "patterns"), patternName),
                         fmt::format("missing (voice \"{}\" has it)", music.voices.front().name));
            for (const auto& [patternName, row] : patterns.items()) {
                const std::string at = Join(Join(where, "patterns"), patternName);
                const auto known =
                    std::find(music.patternNames.begin(), music.patternNames.end(), patternName);
                if (known == music.patternNames.end())
                    Fail(at, fmt::format("unknown pattern (voice \"{}\" has no pattern of this name)",
                                         music.voices.front().name));
                // The size is the same on each pass, so only the first one changes anything. Rows
                // are stored by their index in patternNames.
                voice.patterns.resize(music.patternNames.size());
                auto& notes = voice.patterns[known - music.patternNames.begin()];
                notes = Row(row, at);
                // Voices must agree on the steps of a pattern, or they would drift apart from the
                // next pattern on. The first voice is the measure and has nothing to be compared
                // with.
                if (!music.voices.empty()) {
                    const std::size_t steps =
                        music.voices.front().patterns[known - music.patternNames.begin()].size();
                    if (notes.size() != steps)
                        Fail(at, fmt::format("expected {} steps, as in voice \"{}\", got {}", steps,
                                             music.voices.front().name, notes.size()));
                }
            }
            music.voices.push_back(std::move(voice));
        }
        // Turns names into indices; a pattern may appear more than once. With patterns "a" and
        // "b", the order "b", "a", "b" becomes 1, 0, 1.
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto known = std::find(music.patternNames.begin(), music.patternNames.end(),
                                         order[i].is_string() ? order[i].get<std::string>() : std::string());
            if (known == music.patternNames.end())
                Fail(fmt::format("order[{}]", i), "the name of a pattern", order[i]);
            music.order.push_back(static_cast<int>(known - music.patternNames.begin()));
        }
        // Checked before anything is rendered: the loop's samples are made whole at load.
        std::size_t steps = 0;
        for (int pattern : music.order) steps += music.voices.front().patterns[pattern].size();
        // The first voice can stand for all, as their step counts match. 64 steps at tempo 90 and
        // 2 steps a beat last 64 * 60 / 180, about 21.3 seconds. Both divisors have lower limits
        // above 0.
        const double seconds = static_cast<double>(steps) * 60.0 / (music.tempo * music.stepsPerBeat);
        if (seconds > kMaxMusicSeconds)
            Fail("order", fmt::format("the loop lasts {:.0f} seconds ({} steps at {} beats a minute), and a "
                                      "music loop lasts at most {:.0f}",
                                      seconds, steps, music.tempo, kMaxMusicSeconds));
        return music;
    }

    std::string _file;
};

}  // namespace

// The table counts semitones up from C, because octave numbers change at C and not at A. "Bb2" is
// 11 - 1 + 12 * 3 = 46. Valid names give 11 (Cb0) to 120 (B#8), so a result never collides with
// the negative hold and rest marks.
int ParseNoteName(std::string_view text) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text.size() > 3 || text[0] < 'A' || text[0] > 'G') return -1;
    int note = kSemitones[text[0] - 'A'];
    std::size_t at = 1;
    if (text[at] == '#' || text[at] == 'b') {
        note += text[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one character, the octave digit, must be left. The length test has to come first:
    // for "C#" `at` is already 2, past the end of the text.
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '8') return -1;
    // The added 1 is there because MIDI note 0 is the C of octave -1, which makes C4 60.
    return note + 12 * (text[at] - '0' + 1);
}

SoundFile ReadSoundFile(const nlohmann::json& root, const std::string& fileName, const std::string& name) {
    return SoundReader(fileName).ReadFile(root, name);
}

}  // namespace Engine
