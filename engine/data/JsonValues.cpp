/*
 * Converts single JSON values to engine types and back. The reading functions check kind, size and
 * range before converting, and throw a FieldError that tells what was expected and what was found
 * but not where; the caller adds the place. The writing functions produce the same forms, with
 * floats kept short, and the vector and colour writers both pass through FromFloat.
 */
#include "engine/data/JsonValues.h"

#include "engine/data/JsonParse.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/NumberText.h"
#include "engine/data/DataError.h"

namespace Engine::JsonValues {
namespace {

using nlohmann::json;

[[noreturn]] void Expected(std::string_view what, const json& got) {
    throw FieldError(fmt::format("expected {}, got {}", what, Describe(got)));
}

// `whole` is what the message shows: the number itself, or the array it stands in.
float NumberToFloat(const json& value, std::string_view what, const json& whole) {
    if (!value.is_number()) Expected(what, whole);
    double number = value.get<double>();
    // Checked as a double, before narrowing: 1e39 is a valid double but exceeds the largest float.
    if (std::abs(number) > std::numeric_limits<float>::max()) Expected("a number in float range", whole);
    return static_cast<float>(number);
}

template <int N>
glm::vec<N, float> ToVector(const json& value) {
    std::string what = fmt::format("an array of {} numbers", N);
    // The length must match exactly; extra numbers are refused, not dropped.
    if (!value.is_array() || value.size() != N) Expected(what, value);
    glm::vec<N, float> result;
    for (int i = 0; i < N; ++i) result[i] = NumberToFloat(value[i], what, value);
    return result;
}

// Needs two characters at `at`. "80" gives 128 / 255, about 0.502; -1 marks a fault, which no real
// channel can equal. The test of `end` catches pairs such as "1g", where parsing stops after one
// digit.
float HexChannel(std::string_view text, std::size_t at) {
    unsigned byte = 0;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, byte, 16);
    if (error != std::errc() || end != text.data() + at + 2) return -1;
    return static_cast<float>(byte) / 255.0f;
}

}  // namespace

std::string Describe(const json& value) {
    // Objects are named, not printed; other values are shown in at most 40 characters.
    if (value.is_object()) return value.empty() ? "an empty object" : "an object";
    return JsonExcerpt(value, 40);
}

bool ToBool(const json& value) {
    if (!value.is_boolean()) Expected("true or false", value);
    return value.get<bool>();
}

int ToInt(const json& value) {
    // A number written with a fraction is refused even when it is whole, such as 1.0.
    if (!value.is_number_integer()) Expected("an integer", value);
    // The parser stores non-negative integers as unsigned. Comparing them in that type keeps huge
    // ones from turning negative in int64_t and slipping past the check; 3000000000 is refused
    // here.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            Expected("an integer in int range", value);
        return static_cast<int>(value.get<uint64_t>());
    }
    int64_t number = value.get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Expected("an integer in int range", value);
    return static_cast<int>(number);
}

float ToFloat(const json& value) { return NumberToFloat(value, "a number", value); }

std::string ToString(const json& value) {
    if (!value.is_string()) Expected("a string", value);
    return value.get<std::string>();
}

Vector2 ToVector2(const json& value) { return ToVector<2>(value); }
Vector3 ToVector3(const json& value) { return ToVector<3>(value); }
Vector4 ToVector4(const json& value) { return ToVector<4>(value); }

Quaternion ToRotation(const json& value) {
    // Tested ahead of ToVector so that a wrong shape is answered with a mention of Euler angles
    // and degrees.
    if (!value.is_array() || value.size() != 3) Expected("Euler angles in degrees [x, y, z]", value);
    return Math::FromEuler(ToVector<3>(value));
}

Color ToColor(const json& value) {
    constexpr std::string_view what =
        "a colour: [r, g, b], [r, g, b, a] (each 0 to 1), \"#RRGGBB\" or \"#RRGGBBAA\"";
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Expected(what, value);
        float channels[4] = {1, 1, 1, 1};
        // Seven characters give three channels, read at 1, 3 and 5, and leave alpha at 1; nine
        // give a fourth at 7. "#FF8000" becomes 1, about 0.502, 0 and 1.
        for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
            channels[i] = HexChannel(text, 1 + 2 * i);
            if (channels[i] < 0) Expected(what, value);
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Expected(what, value);
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) Expected(what, value);
        channels[i] = value[i].get<float>();
        // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
        if (!(channels[i] >= 0.0f && channels[i] <= 1.0f)) Expected(what, value);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

int ToEnum(const json& value, std::span<const EnumName> names) {
    if (value.is_string()) {
        // The match is exact, including case. A value that is not a string skips the search and
        // gets the same list of choices in its error.
        for (const EnumName& name : names)
            if (value.get_ref<const std::string&>() == name.name) return name.value;
    }
    std::string choices;
    for (const EnumName& name : names)
        choices += fmt::format("{}\"{}\"", choices.empty() ? "" : ", ", name.name);
    Expected(fmt::format("one of {}", choices), value);
}

// Going through text keeps files readable: 0.1f widened directly to double would be written as
// 0.10000000149011612, but this way it stays 0.1.
json FromFloat(float value) {
    // fmt writes the shortest text that reads back as the same float.
    return ReadDouble(fmt::format("{}", value)).value_or(0.0);
}

json FromVector(std::span<const float> components) {
    json array = json::array();
    for (float c : components) array.push_back(FromFloat(c));
    return array;
}

json FromColor(const Color& color) {
    // Alpha is written even when it is 1, so a colour becomes four numbers.
    const float channels[4] = {color.r, color.g, color.b, color.a};
    return FromVector(channels);
}

json FromEnum(int value, std::span<const EnumName> names) {
    // If several names share a value, the first is written; a value without a name is written as
    // its number.
    for (const EnumName& name : names)
        if (name.value == value) return name.name;
    return value;
}

}  // namespace Engine::JsonValues
