// Sound files are designer data: every bad value is an error that names the file, the place in
// it and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundJson.h"
#include "engine/data/DataError.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::DataError;

// A tone the reader accepts, so a case built on it can fail only through the fields it adds.
const char* kTone = R"({"waveform": "square", "pitch": 440})";

// Wraps the fields, written as raw JSON members, between the type and the tone list. JSON allows
// no empty member, so the comma after the fields is left out when there are none. Passing
// "volume": 1.5 gives {"type": "sound", "volume": 1.5, "tones": [...]}, with kTone in the list
// unless the case brings its own tone.
std::string Sound(const std::string& fields, const std::string& tone = kTone) {
    return R"({"type": "sound", )" + fields + (fields.empty() ? "" : ", ") + R"("tones": [)" + tone + "]}";
}

// Each argument is raw JSON pasted in whole: bass and lead are objects from pattern name to a
// string of steps, order is a list of pattern names. The voices must keep names that sort as bass,
// then lead, because nlohmann::json keeps an object's keys sorted and the expected messages
// measure lead against bass.
std::string Music(const std::string& bass, const std::string& lead, const std::string& order = R"(["A"])",
                  const std::string& bassInstrument = R"({"waveform": "sine"})") {
    return R"({"type": "music", "order": )" + order + R"(, "voices": {
        "bass": {"instrument": )" +
           bassInstrument + R"(, "patterns": )" + bass + R"(},
        "lead": {"instrument": {"waveform": "square"}, "patterns": )" +
           lead + "}}}";
}

struct BadCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::string text;
    std::string message;  // the whole message after "sounds/bad.json: "
};

// GoogleTest finds this through the namespace of BadCase, so it has to stay beside the struct.
// Without it a failing case would be printed as the raw bytes of its strings.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadSoundFile : public testing::TestWithParam<BadCase> {};

// Runs one row of the table: the text has to be well-formed JSON with a fault in its content. A
// syntax error would throw nlohmann's own exception, which the handler below does not catch, and
// the test would fail without comparing any message.
TEST_P(BadSoundFile, IsAClearError) {
    const BadCase& c = GetParam();
    try {
        Engine::ReadSoundFile(nlohmann::json::parse(c.text), "sounds/bad.json", "bad");
        // Reached only when the reader returns without throwing.
        FAIL() << "accepted " << c.text;
    } catch (const DataError& e) {
        // Compares the whole text, so rewording a message, or adding a key to a list of known
        // keys, means changing the rows here too.
        EXPECT_EQ(std::string(e.what()), "sounds/bad.json: " + c.message);
    }
}

// Places in JSON lists count from 0, as in tones[0] and order[1], but steps in a pattern count
// from 1: in "C3 H4" the bad note is step 2. A value of the wrong type gets the same message as
// one out of range, with text shown in its quotes. TempoTooFast has neither order nor voices and
// still expects the tempo message, so the tempo has to be checked before those are found missing.
// In PatternsOfOtherLengths a hold counts as a step: "C3 - - -" is 4 steps against 2 in "C4 E4".
INSTANTIATE_TEST_SUITE_P(
    Values, BadSoundFile,
    testing::Values(
        BadCase{"NoType", R"({"tones": []})",
                R"(type: missing (it is required: "sound", "music" or "master"))"},
        BadCase{"UnknownType", R"({"type": "effect"})",
                R"(type: expected "sound", "music" or "master", got "effect")"},
        BadCase{"MasterCeilingAboveFullScale", R"({"type": "master", "ceiling": 1.2})",
                "ceiling: expected a number from 0.1 to 1 (share of full scale), got 1.2"},
        BadCase{"MasterWithoutHeadroom", R"({"type": "master", "headroom": 0})",
                "headroom: expected a number from 0.01 to 1 (each channel's share of full scale), got 0"},
        BadCase{"MasterReleaseAsText", R"({"type": "master", "release": "fast"})",
                R"(release: expected a number from 0.001 to 5 seconds, got "fast")"},
        BadCase{"MasterUnknownKey", R"({"type": "master", "knee": 0.1})",
                R"(knee: unknown key (known keys: "type", "headroom", "ceiling", "release"))"},
        BadCase{
            "UnknownKey", Sound(R"("volme": 0.5)"),
            R"(volme: unknown key (known keys: "type", "bus", "volume", "maxInstances", "pitchVariation", "tones"))"},
        BadCase{"VolumeAboveOne", Sound(R"("volume": 1.5)"),
                "volume: expected a number from 0 to 1, got 1.5"},
        BadCase{"UnknownBus", Sound(R"("bus": "ui")"),
                R"(bus: expected "game" (follows game time) or "interface" (always plays), got "ui")"},
        BadCase{"NoInstances", Sound(R"("maxInstances": 0)"),
                "maxInstances: expected a whole number from 1 to 16, got 0"},
        BadCase{"NoTones", R"({"type": "sound", "tones": []})",
                "tones: expected a list of one or more tones, got []"},
        BadCase{"UnknownWaveform", Sound("", R"({"waveform": "triangle", "pitch": 440})"),
                R"(tones[0].waveform: expected "square", "saw", "sine" or "noise", got "triangle")"},
        BadCase{"NoPitch", Sound("", R"({"waveform": "sine"})"), "tones[0].pitch: missing (it is required)"},
        BadCase{"PitchTooHigh", Sound("", R"({"waveform": "sine", "pitch": 30000})"),
                "tones[0].pitch: expected a number from 20 to 20000 Hz, got 30000"},
        BadCase{"AttackWithoutLength", Sound("", R"({"waveform": "sine", "pitch": 440, "attack": 0})"),
                "tones[0].attack: expected a number from 0.001 to 5 seconds, got 0"},
        BadCase{"NegativeDecay", Sound("", R"({"waveform": "sine", "pitch": 440, "decay": -1})"),
                "tones[0].decay: expected a number from 0.005 to 10 seconds, got -1"},
        BadCase{"PitchAsText", Sound("", R"({"waveform": "sine", "pitch": "A4"})"),
                R"(tones[0].pitch: expected a number from 20 to 20000 Hz, got "A4")"},
        BadCase{"VibratoTooDeep",
                Sound("", R"({"waveform": "sine", "pitch": 440, "vibrato": {"depth": 20}})"),
                "tones[0].vibrato.depth: expected a number from 0 to 12 semitones, got 20"},
        BadCase{"LowPassTooLow", Sound("", R"({"waveform": "noise", "pitch": 440, "lowPass": 10})"),
                "tones[0].lowPass: expected a number from 50 to 20000 Hz, got 10"},
        BadCase{"TooLong", Sound("", R"({"waveform": "sine", "pitch": 440, "sustain": 8, "decay": 5})"),
                "tones[0]: delay, attack, sustain and decay of at most 10 seconds together, got 13"},
        BadCase{"TempoTooFast", R"({"type": "music", "tempo": 400})",
                "tempo: expected a number from 30 to 240 beats a minute, got 400"},
        BadCase{
            "NotANote", Music(R"({"A": "C3 H4"})", R"({"A": "C4 E4"})"),
            R"(voices.bass.patterns.A: step 2: expected a note (C4, F#3, Bb2), "-" (hold) or "." (rest), got "H4")"},
        BadCase{"HoldWithoutNote", Music(R"({"A": "- C3"})", R"({"A": "C4 E4"})"),
                R"(voices.bass.patterns.A: step 1: "-" holds a note, and no note comes before it)"},
        BadCase{"PatternsOfOtherLengths", Music(R"({"A": "C3 - - -"})", R"({"A": "C4 E4"})"),
                R"(voices.lead.patterns.A: expected 4 steps, as in voice "bass", got 2)"},
        BadCase{"VoiceWithoutAPattern", Music(R"({"A": "C3", "B": "D3"})", R"({"A": "C4"})"),
                R"(voices.lead.patterns.B: missing (voice "bass" has it))"},
        BadCase{"OrderOfAnUnknownPattern", Music(R"({"A": "C3"})", R"({"A": "C4"})", R"(["A", "Z"])"),
                R"(order[1]: expected the name of a pattern, got "Z")"},
        BadCase{
            "InstrumentWithPitch",
            Music(R"({"A": "C3"})", R"({"A": "C4"})", R"(["A"])", R"({"waveform": "sine", "pitch": 100})"),
            R"(voices.bass.instrument.pitch: unknown key (known keys: "waveform", "duty", "attack", "sustain", )"
            R"("decay", "vibrato", "lowPass", "volume"))"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// The numbers are MIDI notes: 12 for each octave plus one, then the semitone above C. A4 is 5 * 12
// + 9 = 69, F#3 is 4 * 12 + 6 = 54, and Bb2 is 3 * 12 + 10 = 46, the flat taking one from B's 11.
TEST(SoundFile, NotesAreNamedAsMusiciansWriteThem) {
    EXPECT_EQ(Engine::ParseNoteName("A4"), 69);
    EXPECT_EQ(Engine::ParseNoteName("C4"), 60);
    EXPECT_EQ(Engine::ParseNoteName("F#3"), 54);
    EXPECT_EQ(Engine::ParseNoteName("Bb2"), 46);
    // In turn: a letter that is no note, no octave, an octave too high, a sharp without an octave,
    // a lower-case letter, and a character left over after the octave. C9 would be 120 by the same
    // sum, within MIDI's 127, and is still refused.
    for (const char* bad : {"H4", "C", "C9", "C#", "c4", "C44"})
        EXPECT_EQ(Engine::ParseNoteName(bad), -1) << bad;
}

TEST(SoundFile, ABadFileInAnAssetsFolderNamesItsFile) {
    const Testing::TempDir folder("railhold-sounds");
    const std::filesystem::path& root = folder.Path();
    std::filesystem::create_directories(root / "sounds");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the folder is loaded.
    std::ofstream(root / "sounds" / "good.json") << Sound("");
    // 2.5 lies between 1 and 16, so it is refused only for not being whole.
    std::ofstream(root / "sounds" / "shot.json") << Sound(R"("maxInstances": 2.5)");
    try {
        Engine::SoundBank::LoadFolder(root);
        // Records the failure without leaving the test, so the second half still runs; FAIL would
        // return here.
        ADD_FAILURE() << "a bad file loaded";
    } catch (const DataError& e) {
        // The path in the message starts at the assets folder's own name, so it does not depend on
        // where the temporary folder lies.
        EXPECT_EQ(std::string(e.what()),
                  root.filename().string() +
                      "/sounds/shot.json: maxInstances: expected a whole number from 1 to 16, got 2.5");
    }
    // With the bad file gone the same folder loads, which shows that good.json was never the
    // cause.
    std::filesystem::remove(root / "sounds" / "shot.json");
    const Engine::SoundBank bank = Engine::SoundBank::LoadFolder(root);
    ASSERT_EQ(bank.GetSounds().size(), 1u);
    EXPECT_EQ(bank.FindSound("good"), 0) << "a sound is named after its file";
    // -1 is the answer for a name the bank does not hold.
    EXPECT_EQ(bank.FindSound("shot"), -1);
}

TEST(SoundFile, TheMasterBusIsReadOnceFromItsFolder) {
    const Testing::TempDir folder("railhold-master");
    const std::filesystem::path& root = folder.Path();
    std::filesystem::create_directories(root / "sounds");
    // The sounds folder exists but is empty at this point, so the load has to succeed with no
    // files at all.
    EXPECT_EQ(Engine::SoundBank::LoadFolder(root).GetMasterBus().ceiling, Engine::MasterBusDescription{}.ceiling)
        << "without a file, the defaults";
    std::ofstream(root / "sounds" / "bus.json") << R"({"type": "master", "headroom": 0.5, "ceiling": 0.7})";
    const Engine::SoundBank bank = Engine::SoundBank::LoadFolder(root);
    EXPECT_EQ(bank.GetMasterBus().headroom, 0.5f);
    // Exact equality works because both sides are the float nearest to 0.7; against the double 0.7
    // the comparison would fail.
    EXPECT_EQ(bank.GetMasterBus().ceiling, 0.7f);
    // The file leaves out the release, and a key left out keeps its default while the others are
    // replaced.
    EXPECT_EQ(bank.GetMasterBus().releaseSeconds, Engine::MasterBusDescription{}.releaseSeconds);
    EXPECT_TRUE(bank.GetSounds().empty()) << "the bus is no sound";
    // The expected message blames second.json and calls bus.json the first, so the files have to
    // be read in name order. Directory iteration alone promises no order.
    std::ofstream(root / "sounds" / "second.json") << R"({"type": "master"})";
    try {
        Engine::SoundBank::LoadFolder(root);
        ADD_FAILURE() << "two master buses loaded";
    } catch (const DataError& e) {
        // Hides the outer folder inside this handler only; the temporary directory's own object
        // lives on to the end of the test.
        const std::string folder = root.filename().string() + "/sounds/";
        EXPECT_EQ(std::string(e.what()), folder + "second.json: type: a second master bus (" + folder +
                                             "bus.json is the first); the sounds folder holds at most one");
    }
}

}  // namespace
