// Amounts as the player reads them on labels and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/economy/MoneyFormat.h"

namespace {

// The float is rounded to seven significant digits first and its shape is chosen afterwards: a
// whole part of up to seven digits is written out, a longer one takes an exponent. So 1234567
// stays as it is, while 12345678 becomes 1.234568E+07.
TEST(FormatMoney, GeneralFormatWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Small amounts have a limit as well: 0.0001 is still written out, 0.00001 turns into 1E-05.
    // The exponent keeps two digits, and trailing zeros are dropped, as in 0.5.
    const Case cases[] = {
        {25, "25"},
        {0.5f, "0.5"},
        {5625, "5625"},
        {28.75f, "28.75"},
        {33.0625f, "33.0625"},
        {1265625, "1265625"},
        {18984376, "1.898438E+07"},  // the single-step price at level 6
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

TEST(FormatMoney, TheCashLabelTakesThePlayersDecimalSeparator) {
    using _Game::Helpers::FormatMoney;
    EXPECT_EQ(FormatMoney(1234.5f, ','), "1234,5") << "no group separator either";
    EXPECT_EQ(FormatMoney(0, ','), "0");
    EXPECT_EQ(FormatMoney(18984376, ','), "1,898438E+07");
    // The separator is asked for, not written as a point, so the check holds whatever the player's
    // locale is.
    const char separator = _Game::Helpers::PlayerDecimalSeparator();
    EXPECT_EQ(_Game::Helpers::FormatCash(9.5f), std::string("9") + separator + "5");
}

TEST(RoundToShownDigits, KeepsWhatTheFormatShowsAndNothingBeyond) {
    using _Game::Helpers::FormatMoney;
    using _Game::Helpers::RoundToShownDigits;
    struct Case {
        double amount;
        const char* text;
    };
    // Rounding can carry into a new digit: 9999999.6 becomes 10000000, which has eight digits and
    // therefore shows as 1E+07.
    const Case cases[] = {
        {double(3.63f) * double(1.1f), "3.993"},  // 3 × 1.1³, which float steps show as 3.993001
        {double(2.9000001f) + double(0.1f), "3"},   // an income stepped by 0.1 thirty times
        {double(0.1f) + double(0.2f), "0.3"},
        {5.8461513, "5.846151"},                    // real digits beyond the seventh are dropped
        {4.54275, "4.54275"},
        {1234567.5, "1234568"},
        {9999999.6, "1E+07"},
        {18984375.6, "1.898438E+07"},
        {0.00012345678, "0.0001234568"},
        {-2.7500001, "-2.75"},
        {0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float rounded = RoundToShownDigits(c.amount);
        EXPECT_EQ(FormatMoney(rounded), c.text);
        // The rounded value must be a fixed point, compared exactly, because prices are grown
        // again from values that have already been rounded.
        EXPECT_EQ(RoundToShownDigits(rounded), rounded) << "rounding what is shown changes nothing";
    }
    float stepped = 3;
    // Each product is cut back to a float before the next one, so the error grows until it reaches
    // the seventh digit.
    for (int i = 0; i < 3; ++i) stepped *= 1.1f;
    EXPECT_EQ(FormatMoney(stepped), "3.993001") << "the noise of float steps that the rounding keeps away";
    EXPECT_TRUE(std::isinf(RoundToShownDigits(std::numeric_limits<double>::infinity())));
}

}  // namespace
