/*
 * Exercises the record layout helpers: fixed-field and free-token number parsing, right-aligned
 * field output with asterisks on overflow, and TextInput with FixedRecord reading a scratch file,
 * down to the exact wording of read errors.
 */
#include "io_error.h"
#include "scratch_directory.h"
#include "text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace orvell;

namespace {

struct FixedCase {
    const char* field;
    int decimals;
    float expected;
};

TEST(TextLayout, FixedRealReadsByDescriptorRules)
{
    // Each case gives a field, its implied decimals and the float expected; with no written point
    // the last `decimals` digits are the fraction, so "  123" with 1 reads 12.3, and "5" with 3 is
    // padded to "005" and reads 0.005.
    const FixedCase cases[] = {
        {"012.5", 1, 12.5f},        // written point used as written
        {"  02.3456", 4, 2.3456f},  // leading blanks ignored
        {"  123", 1, 12.3f},        // no point: last digit is the fraction
        {"  23456", 4, 2.3456f},    // last four digits
        {"1 2 5", 1, 12.5f},        // blanks inside ignored
        {"     ", 1, 0.0f},         // all blank reads 0
        {"1.000E-03", 3, 0.001f},   // exponent form
        {" .123E-02", 3, 0.00123f}, // no zero before the point
        {"1.5D+01", 3, 15.0f},      // D exponent
        {"-1.25", 2, -1.25f},
        {"1234E-01", 3, 0.1234f},   // implied decimals with an exponent
        {"5", 3, 0.005f},           // fewer digits than the implied decimals
    };
    for (const FixedCase& c : cases) {
        // Preset to a value no case expects, so a parse that reported success without storing
        // would show.
        float value = -99.0f;
        ASSERT_TRUE(parseFixedReal(c.field, c.decimals, value)) << c.field;
        EXPECT_EQ(value, c.expected) << c.field;
    }
    // Two points, letters, an exponent letter with no digits, a doubled sign and a trailing letter
    // must each make the parse report failure.
    for (const char* bad : {"1.2.3", "abc", "1.0E", "--1", "1x"}) {
        float value;
        EXPECT_FALSE(parseFixedReal(bad, 3, value)) << bad;
    }
}

TEST(TextLayout, FreeTokensTakeAnyNumericForm)
{
    float value;
    for (auto [token, expected] : {std::pair{"060.0", 60.0f}, {"60", 60.0f}, {"1.000E+09", 1e9f},
                                   {"+2.5", 2.5f}, {".5", 0.5f}, {"1e-3", 0.001f}}) {
        ASSERT_TRUE(parseFreeReal(token, value)) << token;
        EXPECT_EQ(value, expected) << token;
    }
    EXPECT_FALSE(parseFreeReal("abc", value));
    // "nan" is refused before any conversion because splitNumber needs at least one digit before
    // or after a point.
    EXPECT_FALSE(parseFreeReal("nan", value));
    std::int32_t count;
    ASSERT_TRUE(parseFreeInteger("025", count));
    EXPECT_EQ(count, 25);
    // Integer conversion stops at the point, so the token is not used up and the read is refused.
    EXPECT_FALSE(parseFreeInteger("2.5", count));
}

TEST(TextLayout, WritesFieldsRightAlignedWithoutLeadingZero)
{
    EXPECT_EQ(formatE(0.00123f, 9, 3), " .123E-02");
    EXPECT_EQ(formatE(0.5f, 9, 3), " .500E+00");
    EXPECT_EQ(formatE(0.0f, 9, 3), " .000E+00");
    EXPECT_EQ(formatE(1.234f, 9, 3), " .123E+01");
    EXPECT_EQ(formatE(0.000456f, 9, 3), " .456E-03");
    // Rounded to three digits 0.9996 becomes 1.00, so the carry moves the exponent from +00 to
    // +01.
    EXPECT_EQ(formatE(0.9996f, 9, 3), " .100E+01"); // rounding carries into the exponent
    EXPECT_EQ(formatE(-0.00123f, 9, 3), "-.123E-02");
    EXPECT_EQ(formatE(1e9f, 8, 2), " .10E+10");
    EXPECT_EQ(formatE(1.0e-30f, 9, 3), " .100E-29");
    EXPECT_EQ(formatE(1.0e-38f, 9, 3), " .100E-37");
    // ".100E+01" needs eight columns, more than the six given, so the whole field becomes
    // asterisks.
    EXPECT_EQ(formatE(1.0f, 6, 3), "******");
    EXPECT_EQ(formatF(60.0f, 5, 1), " 60.0");
    EXPECT_EQ(formatF(100.0f, 5, 1), "100.0");
    EXPECT_EQ(formatF(0.5f, 5, 1), "   .5");
    EXPECT_EQ(formatF(-0.25f, 6, 2), "  -.25");
    EXPECT_EQ(formatF(1000.0f, 5, 1), "*****");
    EXPECT_EQ(formatI(5, 2), " 5");
    EXPECT_EQ(formatI(123, 2), "**");
    EXPECT_EQ(formatA("abc", 5), "  abc");
    EXPECT_EQ(formatA("abcdef", 3), "abc");
}

class TextInputTest : public ::testing::Test {
protected:
    ScratchDirectory scratch{"text_input"};
    std::filesystem::path path = scratch / "input.dat";
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(TextInputTest, RecordsAndFreeReadsFollowLineRules)
{
    // Record 1 has words after its two values, records 2 and 3 split one read of two values,
    // record 4 holds fixed fields with a trailing comment, and "short" is narrower than the fields
    // taken from it.
    write("  12, 7 rest ignored\r\n3\n4 5\n012.5  02.3456 comment\nshort\n");
    TextInput in(path.string());
    // The second read starts on record 2, takes 3, continues onto record 3 for 4 and leaves its 5
    // unread.
    EXPECT_EQ(in.readFreeReals(2, "two"), (std::vector<float>{12.0f, 7.0f}));
    // A read of two values continues on the next record when one holds too few.
    EXPECT_EQ(in.readFreeReals(2, "two"), (std::vector<float>{3.0f, 4.0f}));
    EXPECT_EQ(in.lineNumber(), 3);
    FixedRecord record(in, in.nextRecord("profile"));
    EXPECT_EQ(record.real(5, 1, "d"), 12.5f);
    EXPECT_EQ(record.real(9, 4, "t"), 2.3456f);
    FixedRecord shortRecord(in, in.nextRecord("text"));
    // "short" has five characters, so the eight-column field is padded with three blanks.
    EXPECT_EQ(shortRecord.text(8), "short   ");
    // The cursor already stands past the record's end, so the field is empty and reads as an
    // all-blank zero.
    EXPECT_EQ(shortRecord.real(5, 1, "beyond the end"), 0.0f);
}

TEST_F(TextInputTest, FailuresNameOperationFileLineAndExpectation)
{
    write("1\n 12x4\n");
    TextInput in(path.string());
    in.readFreeReal("a count");
    try {
        FixedRecord record(in, in.nextRecord("a value"));
        record.real(5, 1, "the distance");
        FAIL();
    } catch (const IoError& e) {
        // The message gives file, line, the 1-based columns of the field and the field's text as
        // written.
        EXPECT_EQ(std::string(e.what()), "read error: " + path.string() +
                                             ", line 2: expected the distance in columns 1-5, "
                                             "found ' 12x4'");
    }
    try {
        in.readFreeReal("the thickness");
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), "read error: " + path.string() +
                                             ", line 3: expected the thickness, found the end "
                                             "of the file");
    }
    EXPECT_THROW(TextInput("/nonexistent/file.dat"), IoError);
}

} // namespace
