/*
 * Checks three number routines: formatNumber writes a value by a picture pattern, strNumber writes
 * a value with a blank where a plus sign would be, and numberFromText reads the number at the
 * start of a text. The pattern cases run as one parameterised gtest suite, and PrintTo names each
 * case by its value and pattern.
 */
#include "number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Names the case in gtest's output instead of a dump of its bytes.
void PrintTo(const PatternCase& c, std::ostream* out)
{
    *out << c.value << " by \"" << c.pattern << "\"";
}

class FormatNumberTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FormatNumberTest, WritesByPattern)
{
    const auto& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected)
        << "value " << c.value << " pattern \"" << c.pattern << "\"";
}

// In a pattern, 0 is a digit that is always written. A # is dropped when it would be a leading or
// trailing zero: "#.00" writes 0.5 as ".50", and "0.0#" writes 1.5 as "1.5". The integer part
// grows past the pattern, and other characters are copied. E+00 always writes the exponent's sign,
// while E-00 writes only a minus, so 12345 by "0.0E-00" gives "1.2E04".
INSTANTIATE_TEST_SUITE_P(Patterns, FormatNumberTest, testing::Values(
    // leading zeros, growth beyond the pattern, rounding
    PatternCase{60, "000.0", "060.0"},
    PatternCase{0, "000.0", "000.0"},
    PatternCase{1000, "000.0", "1000.0"},
    PatternCase{12.5, "000.0", "012.5"},
    PatternCase{12.25, "000.0", "012.3"},  // half away from zero
    PatternCase{0.05, "000.0", "000.1"},
    PatternCase{0.04999, "000.0", "000.0"},
    PatternCase{99.96, "000.0", "100.0"},   // carry into a new digit
    PatternCase{999.96, "000.0", "1000.0"},
    PatternCase{-5, "000.0", "-005.0"},
    PatternCase{-0.01, "000.0", "000.0"},   // no sign on a value that rounds to zero
    PatternCase{20, "000", "020"},
    PatternCase{25, "000", "025"},
    PatternCase{0.5, "0000.0", "0000.5"},
    PatternCase{150, "0000.0", "0150.0"},
    PatternCase{2.3456, "  00.0000", "  02.3456"},
    PatternCase{2.34565, "  00.0000", "  02.3457"},
    PatternCase{0, "  00.0000", "  00.0000"},
    PatternCase{12.34, "#0.0", "12.3"},
    PatternCase{0.34, "#0.0", "0.3"},
    PatternCase{5.25, "     #0.0", "     5.3"},
    PatternCase{123.4, "##0.0", "123.4"},
    PatternCase{0.4, "##0.0", "0.4"},
    PatternCase{1234.5, "##0.0", "1234.5"},
    PatternCase{0.5, "#.00", ".50"},
    PatternCase{2.5, "0", "3"},
    PatternCase{1.5, "0.0#", "1.5"},
    PatternCase{1.257, "0.0#", "1.26"},
    // exponent: one digit before the point, signed exponent of at least two digits
    PatternCase{1e9, "0.000E+00", "1.000E+09"},
    PatternCase{0, "0.000E+00", "0.000E+00"},
    PatternCase{123456789, "0.000E+00", "1.235E+08"},
    PatternCase{0.01234, "  0.000E+00", "  1.234E-02"},
    PatternCase{9.9996, "0.000E+00", "1.000E+01"},
    PatternCase{1.5e-120, "0.000E+00", "1.500E-120"},
    PatternCase{-2.5e3, "0.0E+00", "-2.5E+03"},
    PatternCase{0.0123, "0.0E+00", "1.2E-02"},
    PatternCase{12345, "0.0E-00", "1.2E04"},
    // other characters are written as they stand
    PatternCase{7, "x0y", "x7y"}));

// Infinity and NaN are refused with std::invalid_argument under both a fixed pattern and an
// exponent pattern.
TEST(FormatNumber, RefusesNonFiniteValues)
{
    EXPECT_THROW(formatNumber(std::numeric_limits<double>::infinity(), "000.0"),
                 std::invalid_argument);
    EXPECT_THROW(formatNumber(std::nan(""), "0.000E+00"), std::invalid_argument);
}

TEST(StrNumber, LeadsWithBlankUnlessNegative)
{
    EXPECT_EQ(strNumber(0), " 0");
    EXPECT_EQ(strNumber(5), " 5");
    EXPECT_EQ(strNumber(-5), "-5");
    EXPECT_EQ(strNumber(2.5), " 2.5");
    // -0.0 gets the blank just as zero does. 0.1 + 0.2 is written " 0.3", so not every binary
    // digit is shown, and 1e20 switches to an E form.
    EXPECT_EQ(strNumber(-0.0), " 0");
    EXPECT_EQ(strNumber(0.1 + 0.2), " 0.3");
    EXPECT_EQ(strNumber(1e20), " 1E+20");
    EXPECT_EQ(strNumber(0) + " - " + strNumber(5), " 0 -  5");
}

struct TextCase {
    const char* text;
    double expected;
};

TEST(NumberFromText, TakesTheNumberAtTheStart)
{
    // Reads the longest number at the start, after leading blanks, and gives 0 when there is none.
    // For "1e" and "2e+" only the mantissa is kept, and a comma ends the number, so "1,5" reads as
    // 1. "1e-400" underflows to 0, while "1e400" overflows to infinity.
    const TextCase cases[] = {
        {"60", 60},        {"60cm", 60},     {"abc", 0},      {"", 0},
        {"  12.5 ", 12.5}, {"-3", -3},       {"+4", 4},       {".5", 0.5},
        {"5.", 5},         {"1e3", 1000},    {"1.5E-2", 0.015}, {"1e", 1},
        {"2e+", 2},        {"9.9", 9.9},     {"-", 0},        {".", 0},
        {"1000000000", 1e9}, {"1,5", 1},     {"1e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(numberFromText(c.text), c.expected) << "text \"" << c.text << "\"";
    EXPECT_TRUE(std::isinf(numberFromText("1e400")));
}

} // namespace
