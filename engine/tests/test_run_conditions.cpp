/*
 * Checks that readRunConditions parses a joken.dat written from a JokenFixture, and that
 * deriveQuantities fills in the derived fields afterwards. Each test edits fixture fields and
 * passes fixture.text() through read(), which writes the file and parses it. Derived values are
 * checked only after an explicit deriveQuantities call. errorOf runs both steps and captures the
 * IoError message, so rejected files can be compared by their exact text, including file name and
 * line.
 */
#include "io_error.h"
#include "joken_fixture.h"
#include "run_conditions.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace orvcalc;
using orvell::IoError;

namespace {

class RunConditionsTest : public ::testing::Test {
protected:
    // Every test gets a fresh scratch directory, and path names the joken.dat inside it that
    // read() overwrites.
    ScratchDirectory scratch{"run_conditions"};
    std::filesystem::path path = scratch / "joken.dat";
    JokenFixture fixture;

    void SetUp() override
    {
        // fluence is 0-based, so bin b lives at index b-1; bins 20 to 240 get 0.01 each, which
        // gives the spectrum a known first and last positive bin.
        for (int bin = 20; bin <= 240; ++bin) fixture.fluence[bin - 1] = 1.0e-2;
    }

    RunConditions read(const std::string& text)
    {
        // Binary mode keeps the fixture's line endings byte for byte, and the temporary stream is
        // closed at the end of this statement, so the file is complete before it is parsed.
        std::ofstream(path, std::ios::binary) << text;
        return readRunConditions(path.string());
    }
    // Returns "no error" when both steps pass; only IoError is caught, so any other exception
    // still fails the test.
    std::string errorOf(const std::string& text)
    {
        try {
            RunConditions c = read(text);
            deriveQuantities(c, path.string());
        } catch (const IoError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(RunConditionsTest, ReadsEveryRecordAndAppendsProfilePoint)
{
    fixture.geometry[0] = "60"; // typed by hand reads like "060.0"
    RunConditions c = read(fixture.text());
    // The spectrum name keeps its trailing blanks up to 30 characters, unlike the result name on
    // the next line.
    EXPECT_EQ(c.spectrumName, "sample120.csv                 ");
    EXPECT_EQ(c.spectrumName.size(), 30u);
    EXPECT_EQ(c.resultFileName, "result.orv2");
    EXPECT_EQ(c.sourceAxisDistance, 60.0f);
    EXPECT_EQ(c.beamSizeRotation, 40.0f);
    EXPECT_EQ(c.beamSizeBodyAxis, 10.0f);
    EXPECT_EQ(c.historyCount, 1.0e4f);
    // Profile points are stored from index 1, so a count of 2 covers points 0 to 2 at indices 1 to
    // 3, and the appended point lands at index 4: last distance plus 5 (10 to 15) with the last
    // thickness.
    EXPECT_EQ(c.filterPointCount, 2);
    EXPECT_EQ(c.filterDistance[1], 0.0f);
    EXPECT_EQ(c.filterDistance[3], 10.0f);
    EXPECT_EQ(c.filterThickness[3], 0.5f);
    EXPECT_EQ(c.filterDistance[4], 15.0f);
    EXPECT_EQ(c.filterThickness[4], 0.5f);
    EXPECT_EQ(c.spectrumFluence[20], 0.01f);
    EXPECT_EQ(c.spectrumFluence[19], 0.0f);

    deriveQuantities(c, path.string());
    EXPECT_EQ(c.topEnergyBin, 241);
    // The expected halves and radius of the phantom come from the fixture's default geometry
    // records.
    EXPECT_EQ(c.phantomHalfFlatLength, 10.0f);
    EXPECT_EQ(c.phantomRadius, 10.0f);
    // The fan angle is 2·atan((40/2)/60) = 2·atan(1/3) ≈ 0.6435 rad, and the half cone angle is
    // atan((10/2)/60) ≈ 0.0831 rad.
    EXPECT_NEAR(c.fullFanAngle, 0.6435, 1e-4);
    EXPECT_NEAR(c.halfConeAngle, 0.0831, 1e-4);
    EXPECT_EQ(c.fullFanAngle, static_cast<float>(2.0 * std::atan(20.0 / 60.0)));
    EXPECT_EQ(c.phantomHalfLength, 20.0f);
    // After derivation the fluences of bins 1 to 300 are normalised to sum to 1.
    double sum = 0;
    for (int i = 1; i <= 300; ++i) sum += c.spectrumFluence[i];
    EXPECT_NEAR(sum, 1.0, 1e-5);
}

TEST_F(RunConditionsTest, LongResultNameKeepsItsExtension)
{
    // The trailing blanks of the result name are dropped and the name is not cut at 30 characters,
    // but the spectrum name below is cut to its first 30.
    fixture.resultName = "a_result_name_of_thirty_chars.orv2   ";
    fixture.spectrumName = "a_spectrum_file_name_longer_than_30.csv";
    RunConditions c = read(fixture.text());
    EXPECT_EQ(c.resultFileName, "a_result_name_of_thirty_chars.orv2");
    EXPECT_EQ(c.spectrumName, "a_spectrum_file_name_longer_th");
}

TEST_F(RunConditionsTest, ProfileEdgeCountsAndTopBin)
{
    // A count of 000 still means one profile point (point 0), which is stored at index 1 and
    // followed by the appended point at 12.5 + 5 = 17.5.
    fixture.pointCount = "000";
    fixture.profile = {"012.5  02.3456"};
    fixture.fluence[299] = 1.0; // bin 300 positive: the loop must stop at 300
    RunConditions c = read(fixture.text());
    EXPECT_EQ(c.filterDistance[1], 12.5f);
    EXPECT_EQ(c.filterThickness[1], 2.3456f);
    EXPECT_EQ(c.filterDistance[2], 17.5f);
    EXPECT_EQ(c.filterThickness[2], 2.3456f);
    deriveQuantities(c, path.string());
    // With bin 300 positive the top bin is 300; with bins up to 240 it was 241, so the top bin is
    // capped at 300.
    EXPECT_EQ(c.topEnergyBin, 300);

    // 25 is the largest count allowed, giving 26 points 0.5 cm apart at indices 1 to 26; the last
    // is 12.5 cm with thickness 0.25, and the appended point copies that thickness at 17.5.
    fixture.pointCount = "025";
    fixture.profile.clear();
    for (int i = 0; i <= 25; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%05.1f  %07.4f", 0.5 * i, 0.01 * i);
        fixture.profile.push_back(line);
    }
    c = read(fixture.text());
    EXPECT_EQ(c.filterDistance[26], 12.5f);
    EXPECT_EQ(c.filterDistance[27], 17.5f);
    EXPECT_EQ(c.filterThickness[27], 0.25f);
}

TEST_F(RunConditionsTest, RejectsBadFilesWithFileAndLine)
{
    const std::string name = path.string();
    // Cutting the file after 200 characters makes the line of the failure depend on the fixture's
    // layout, so only the prefix is compared; rfind(..., 0) == 0 is a starts-with test.
    EXPECT_EQ(errorOf(fixture.text().substr(0, 200)).rfind("read error: " + name + ", line ", 0), 0u);

    JokenFixture tooMany = fixture;
    // Record 9 holds the count, and both 26 and -1 fall outside 0 to 25.
    tooMany.pointCount = "026";
    EXPECT_EQ(errorOf(tooMany.text()),
              "read error: " + name + ", line 9: expected a filter point count from 0 to 25, found 26");
    tooMany.pointCount = "-1";
    EXPECT_EQ(errorOf(tooMany.text()),
              "read error: " + name + ", line 9: expected a filter point count from 0 to 25, found -1");

    JokenFixture badNumber = fixture;
    // geometry[2] is record 5, the beam size along the body axis.
    badNumber.geometry[2] = "ten";
    EXPECT_EQ(errorOf(badNumber.text()),
              "read error: " + name +
                  ", line 5: expected the beam size along the body axis, found 'ten'");

    JokenFixture badProfile = fixture;
    // profile[1] is record 11, and the message names the point by its 0-based index and its fixed
    // columns.
    badProfile.profile[1] = "0x5.0  00.3000";
    EXPECT_EQ(errorOf(badProfile.text()),
              "read error: " + name +
                  ", line 11: expected filter profile point 1 distance (F5.1) in columns 1-5, "
                  "found '0x5.0'");

    JokenFixture empty = fixture;
    // The all-zero spectrum is reported against the file as a whole, with no line number.
    empty.fluence.assign(300, 0.0);
    EXPECT_EQ(errorOf(empty.text()),
              "read error: " + name +
                  ": the spectrum is empty: no bin from 1 to 300 has a positive fluence");
}

} // namespace
