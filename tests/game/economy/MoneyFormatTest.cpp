// Amounts as the player reads them on labels and buttons.
#include <gtest/gtest.h>

#include <limits>

#include "game/economy/MoneyFormat.h"

namespace {

TEST(FormatMoney, GeneralFormatWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {25, "25"},
        {0.5f, "0.5"},
        {28.75f, "28.75"},
        {18984380, "1.898438E+07"},
        {0, "0"},
        {0.1f, "0.1"},  // the float's binary tail is beyond seven digits
        {71.2f, "71.2"},
        {-5.5f, "-5.5"},
        {1234567, "1234567"},        // seven digits still fit
        {12345678, "1.234568E+07"},  // eight do not
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(_Game::Helpers::FormatMoney(c.value), c.text) << c.text;
}

}  // namespace
