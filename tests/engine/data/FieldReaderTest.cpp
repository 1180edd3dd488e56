// Designer fields to and from JSON: every kind of value, defaults, wrong values, and the writer
// giving back what the reader takes.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"
#include "tests/engine/data/TestComponents.h"

namespace Engine {
namespace {

using DataTest::DataMarker;
using DataTest::DataProbe;
using DataTest::Size;
using nlohmann::json;

// Resolves the few names the tests use; the asset library's own resolver is tested with it.
class NameResolver final : public ReferenceResolver {
public:
    // The transparent std::less<> lets find() take a string_view without first building a
    // std::string. The pointers are borrowed from the fixture's tree.
    std::map<std::string, Object*, std::less<>> targets;
    // Ignores the field and returns whatever the text names, of any type. Whether the object suits
    // the field is thus checked after this call, as the case "is not a DataMarker" shows.
    Object* Resolve(std::string_view text, RefField&) override {
        auto it = targets.find(text);
        // Carries only the reason. The tests expect it to arrive as a DataError with the file,
        // object and field put in front.
        if (it == targets.end()) throw FieldError("no such object");
        return it->second;
    }
};

// googletest builds a new fixture for each test, so values one test reads into the probe do not
// reach the next.
class FieldReaderTest : public ::testing::Test {
protected:
    FieldReaderTest() {
        target = holder.CreateChild("Target");
        marker = target->AddComponent<DataMarker>();
        probe = holder.AddComponent<DataProbe>();
        // The object and its component have separate entries, since this resolver knows whole
        // texts only and does not take paths apart.
        resolver.targets = {{"Holder/Target", target}, {"Holder/Target:DataMarker", marker}};
    }
    void Read(const json& fields) {
        // The three names are the place that error messages begin with; the object's name is
        // passed as text and not taken from the probe.
        ReadComponentFields(*probe, fields, {"f.json", "Holder", "DataProbe"}, &resolver);
    }

    // The pointers below refer to what was created through this object, so they are valid only as
    // long as it lives.
    SceneObject holder{"Holder"};
    SceneObject* target;
    DataMarker* marker;
    DataProbe* probe;
    NameResolver resolver;
};

// Gives a value to each kind of field. The "type" member is accepted although it is no field, and
// the second wave is left empty to show the record's defaults.
const json kEveryField = json::parse(R"({
  "type": "DataProbe",
  "_flag": true, "_count": -3, "_speed": 2, "_label": "Small train",
  "_offset2": [1, 2], "_offset": [1, 2.5, -3], "_plane": [0, 1, 0, 4],
  "_turn": [0, 90, 0], "_tint": "#FF8000", "_size": "Large",
  "_target": "Holder/Target", "_pivot": "Holder/Target", "_marker": "Holder/Target:DataMarker",
  "_template": null,
  "_waves": [{"count": 3, "delay": 0.5, "size": "Medium", "spawnPoint": "Holder/Target"}, {}],
  "_weights": [0.1, 2, 3.5]
})");

TEST_F(FieldReaderTest, ReadsEveryKindOfValue) {
    // The field starts out set, because one that was null already could not show that null was
    // read.
    probe->_template = target;  // null in the file clears it
    Read(kEveryField);
    EXPECT_TRUE(probe->_flag);
    EXPECT_EQ(probe->_count, -3);
    EXPECT_EQ(probe->_speed, 2.0f) << "an integer is a good float";
    EXPECT_EQ(probe->_label, "Small train");
    EXPECT_EQ(probe->_offset2, Vector2(1, 2));
    EXPECT_EQ(probe->_offset, Vector3(1, 2.5f, -3));
    EXPECT_EQ(probe->_plane, Vector4(0, 1, 0, 4));
    Vector3 forward = probe->_turn * Math::Forward;
    EXPECT_NEAR(forward.x, 1, 1e-5) << "90 degrees about y turns forward to +x";
    EXPECT_NEAR(forward.z, 0, 1e-5);
    // 0x80 is 128, so green is 128 / 255, about 0.502 and not exactly one half. Six digits give no
    // alpha, which then is 1.
    EXPECT_EQ(probe->_tint, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(probe->_size, Size::Large);
    EXPECT_EQ(probe->_target.Get(), target);
    // The text is the same as for _target, but this field takes the object's transform and not the
    // object itself.
    EXPECT_EQ(probe->_pivot.Get(), &target->GetTransform());
    EXPECT_EQ(probe->_marker.Get(), marker);
    EXPECT_FALSE(probe->_template);
    // ASSERT stops the test on a wrong size, before the lines below index into the list.
    ASSERT_EQ(probe->_waves.size(), 2u);
    EXPECT_EQ(probe->_waves[0].count, 3);
    EXPECT_EQ(probe->_waves[0].delay, 0.5f);
    EXPECT_EQ(probe->_waves[0].size, Size::Medium);
    EXPECT_EQ(probe->_waves[0].spawnPoint.Get(), target);
    EXPECT_EQ(probe->_waves[1].count, 1) << "an empty record keeps the record's defaults";
    EXPECT_EQ(probe->_weights, (std::vector<float>{0.1f, 2, 3.5f}));
}

TEST_F(FieldReaderTest, MissingFieldsKeepTheirValuesAndAListIsReplacedWhole) {
    // Three old entries are set first, so a reader that appended or overwrote in place would leave
    // more than the single entry expected.
    probe->_weights = {9, 9, 9};
    Read(json::parse(R"({"type": "DataProbe", "_weights": [1]})"));
    EXPECT_EQ(probe->_count, 7);
    EXPECT_EQ(probe->_label, "default");
    EXPECT_EQ(probe->_weights, (std::vector<float>{1}));
}

TEST_F(FieldReaderTest, ColoursComeAsArraysOrHexText) {
    // An alpha is optional in both forms: three numbers or six hex digits mean fully opaque, and a
    // fourth number or pair of digits sets it. Hex digits may be in lower case.
    const std::pair<json, Color> cases[] = {
        {json::parse("[0.5, 0.25, 0]"), {0.5f, 0.25f, 0, 1}},
        {json::parse("[0, 0, 1, 0.5]"), {0, 0, 1, 0.5f}},
        {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"#000000", {0, 0, 0, 1}},
    };
    for (const auto& [text, colour] : cases) {
        // The nested braces build the JSON object {"_tint": ...}, since a list of pairs that start
        // with a string becomes an object. It has no "type", which the reader accepts.
        Read({{"_tint", text}});
        EXPECT_EQ(probe->_tint, colour) << text.dump();
    }
}

TEST_F(FieldReaderTest, WrongValuesNameTheFieldAndWhatWasExpected) {
    // Each row has one fault and the expected beginning of its message. 3000000000 is a whole
    // number but larger than a 32-bit int can hold (2147483647), so it gets a message of its own.
    // [255, 0, 0] is refused because the numbers of a colour array are not bytes. Four numbers for
    // _turn are refused as well: a rotation is read as three angles, not as a quaternion.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"_speed": "abc"})", "DataProbe._speed: expected a number, got \"abc\""},
        {R"({"_count": 2.5})", "DataProbe._count: expected an integer, got 2.5"},
        {R"({"_count": 3000000000})", "DataProbe._count: expected an integer in int range, got 3000000000"},
        {R"({"_flag": 1})", "DataProbe._flag: expected true or false, got 1"},
        {R"({"_label": ["a"]})", "DataProbe._label: expected a string, got [\"a\"]"},
        {R"({"_offset": [1, 2]})", "DataProbe._offset: expected an array of 3 numbers, got [1,2]"},
        {R"({"_offset": [1, "2", 3]})", "DataProbe._offset: expected an array of 3 numbers, got [1,\"2\",3]"},
        {R"({"_turn": [0, 0, 0, 1]})",
         "DataProbe._turn: expected Euler angles in degrees [x, y, z], got [0,0,0,1]"},
        {R"({"_tint": [255, 0, 0]})", "DataProbe._tint: expected a colour"},
        {R"({"_tint": "#FF00GG"})", "DataProbe._tint: expected a colour"},
        {R"({"_size": "Huge"})",
         "DataProbe._size: expected one of \"Small\", \"Medium\", \"Large\", got \"Huge\""},
        {R"({"_size": 1})", "DataProbe._size: expected one of"},
        {R"({"_target": 3})", "DataProbe._target: expected a reference (null, \"Path/To/Object\""},
        {R"({"_target": "Nowhere"})", "DataProbe._target: no such object"},
        {R"({"_marker": "Holder/Target"})", "DataProbe._marker: \"Holder/Target\" is not a DataMarker"},
        {R"({"_waves": {"count": 1}})", "DataProbe._waves: expected an array, got an object"},
        {R"({"_waves": [{"count": 1}, 4]})", "DataProbe._waves[1]: expected an object, got 4"},
        {R"({"_waves": [{}, {"size": "Tiny"}]})", "DataProbe._waves[1].size: expected one of"},
        {R"({"_waves": [{"cuont": 2}]})",
         "DataProbe._waves[0].cuont: unknown field (fields: count, delay, size, spawnPoint)"},
        {R"({"_weights": [1, "x"]})", "DataProbe._weights[1]: expected a number, got \"x\""},
        {R"({"_speeed": 1})", "DataProbe._speeed: unknown field (fields: _flag, _count, _speed,"},
    };
    for (const auto& [text, expected] : cases) {
        const std::string message = std::string("f.json: object \"Holder\", ") + expected;
        try {
            Read(json::parse(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const DataError& error) {
            // Compares just the beginning, so rows can leave out long tails such as the list of
            // all fields.
            EXPECT_EQ(std::string(error.what()).substr(0, message.size()), message) << text;
        }
    }
}

TEST_F(FieldReaderTest, TheWriterWritesWhatTheReaderReadsBack) {
    Read(kEveryField);
    json written = WriteComponentFields(*probe);
    EXPECT_EQ(written["type"], "DataProbe");
    EXPECT_EQ(written["_weights"], json::parse("[0.1, 2, 3.5]"))
        << "floats are written as their shortest text";
    EXPECT_EQ(written["_size"], "Large");
    // A colour is always expected back as four numbers here, even though it was read from hex
    // text. 128 / 255 is written as 0.5019608, the shortest text that gives the same float again.
    EXPECT_EQ(written["_tint"], json::parse("[1, 0.5019608, 0, 1]"));
    EXPECT_EQ(written["_marker"], "Holder/Target:DataMarker");
    EXPECT_EQ(written["_target"], "Holder/Target");
    EXPECT_EQ(written["_pivot"], "Holder/Target");
    EXPECT_EQ(written["_template"], nullptr);
    EXPECT_EQ(written["_waves"][0], json::parse(R"({"count": 3, "delay": 0.5, "size": "Medium",
                                                    "spawnPoint": "Holder/Target"})"));

    // A second probe starts from defaults, so whatever it ends up with came from the written JSON.
    // Its references go through the same resolver and thus point at the first holder's target.
    SceneObject other("Holder");
    DataProbe* copy = other.AddComponent<DataProbe>();
    ReadComponentFields(*copy, written, {"f.json", "Holder", "DataProbe"}, &resolver);
    EXPECT_EQ(WriteComponentFields(*copy), written);
    // Equal JSON would not show it if the turn had been lost in both writings, so the rotation
    // itself is checked too.
    Vector3 forward = copy->_turn * Math::Forward;
    EXPECT_NEAR(forward.x, 1, 1e-5);
}

TEST_F(FieldReaderTest, AReferenceToADestroyedTargetIsWrittenAsNull) {
    {
        // Lives only to the end of this block, while the probe's reference to it stays set.
        SceneObject gone("Gone");
        probe->_target = &gone;
        EXPECT_EQ(WriteComponentFields(*probe)["_target"], "Gone");
    }
    // The target is destroyed by now. The writer has to notice that and give null instead of
    // following the old pointer to read a name.
    EXPECT_EQ(WriteComponentFields(*probe)["_target"], nullptr);
}

}  // namespace
}  // namespace Engine
