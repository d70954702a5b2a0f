/*
 * Checks how setup inputs and a spectrum become the engine's conditions file. conditionsRecords
 * turns SetupInputs and SpectrumData into fixed-width text records, and writeConditionsFile writes
 * them one per CRLF-ended line. orvcalc::readRunConditions, the engine's own reader, then reads
 * the file back. Every expected record is recomputed from the spectrum file maker's distance,
 * filtration and fluence functions, and the file tests also check that a failed or interrupted
 * write leaves no stray file behind.
 */
#include "conditions_writer.h"
#include "run_conditions.h"
#include "scratch_directory.h"
#include "spectrum_file_maker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "number_format.h"

namespace {

using namespace spectrum_test;

// Directions 0 to n, so n + 1 of them, each with a distance, a filter path and 300 fluence bins.
// fluenceMax is 1 because fluence(0, 120) = 1 is the largest value the pattern gives.
SpectrumData spectrumOf(int n)
{
    SpectrumData data;
    data.lastDirection = n;
    for (int i = 0; i <= n; ++i) {
        data.directionDistance[i] = distance(i);
        data.filterPathLength[i] = filtration(i);
        for (int e = 1; e <= 300; ++e)
            data.directionFluence[i][e] = fluence(i, e);
    }
    data.fluenceMax = 1;
    return data;
}

// Only the two names are set. Every other field keeps its SetupInputs default, which the first
// test shows as 060.0, 040.0, 010.0, 020.0, 020.0 and 1.000E+09.
SetupInputs defaults()
{
    SetupInputs inputs;
    inputs.spectrumFileName = "spec01.csv";
    inputs.resultName = "spec01";
    return inputs;
}

TEST(ConditionsRecords, DefaultsWithTwentyDirections)
{
    const auto records = conditionsRecords(defaults(), spectrumOf(20));
    // 9 header records, then one per direction (21 for n = 20), then one per energy bin (300): 9 +
    // 21 + 300 = 330.
    ASSERT_EQ(records.size(), 330u);
    const std::vector<std::string> header(records.begin(), records.begin() + 9);
    EXPECT_EQ(header, (std::vector<std::string>{"spec01.csv", "spec01.orv2", "060.0", "040.0",
                                                "010.0", "020.0", "020.0", "1.000E+09", "020"}));
    EXPECT_EQ(records[9], "000.0  01.0000");   // 10 mm Al at 0 cm
    EXPECT_EQ(records[29], "010.0  05.0000");  // direction 20: 10 cm, 50 mm Al
    // Bin 1 has energy 0.5 x 1 = 0.5 and direction 0's fluence 0.001 x (1 % 50) = 1e-3. Bin 120 is
    // the peak, 1.0 at 60.0, and bin 300 gives 0.001 x (300 % 50) = 0.
    EXPECT_EQ(records[30], "0000.5  1.000E-03");
    EXPECT_EQ(records[30 + 119], "0060.0  1.000E+00");
    EXPECT_EQ(records[329], "0150.0  0.000E+00");
    // Fixed widths: "000.0", two spaces and "01.0000" make 14 characters; "0000.5", two spaces and
    // "1.000E-03" make 17.
    for (int i = 9; i < 30; ++i)
        EXPECT_EQ(records[i].size(), 14u);
    for (int i = 30; i < 330; ++i)
        EXPECT_EQ(records[i].size(), 17u);
}

// Texts are taken as typed: "60cm" still gives 060.0, and empty names give an empty spectrum
// record and a bare ".orv2". "1000" widens the field rather than losing a digit, "25.55" rounds to
// one decimal, an empty history count becomes zero, and a lone direction (n = 0) is counted as
// 000.
TEST(ConditionsRecords, WritesTypedTextsByTheirPatterns)
{
    SetupInputs inputs = defaults();
    inputs.sourceAxisDistance = "60cm";
    inputs.historyCount = "";
    inputs.resultName = "";
    inputs.spectrumFileName = "";
    inputs.phantomFlatLength = "1000";
    inputs.phantomThickness = "25.55";
    SpectrumData spectrum = spectrumOf(0);
    spectrum.directionDistance[0] = 12.5;
    // 23.456 mm is written in cm, as 02.3456, just as the first test's 10 mm became 01.0000.
    spectrum.filterPathLength[0] = 23.456;
    const auto records = conditionsRecords(inputs, spectrum);
    ASSERT_EQ(records.size(), 310u);
    EXPECT_EQ(records[0], "");
    EXPECT_EQ(records[1], ".orv2");
    EXPECT_EQ(records[2], "060.0");
    EXPECT_EQ(records[5], "1000.0");
    EXPECT_EQ(records[6], "025.6");
    EXPECT_EQ(records[7], "0.000E+00");
    EXPECT_EQ(records[8], "000");
    EXPECT_EQ(records[9], "012.5  02.3456");

    // 1e400 is beyond the range of a double, so the call throws ConditionsError instead of
    // returning records.
    inputs.historyCount = "1e400";
    EXPECT_THROW(conditionsRecords(inputs, spectrum), ConditionsError);
}

class ConditionsFileTest : public testing::Test {
protected:
    ScratchDirectory directory;
    std::string path() const { return (directory.path() / "joken.dat").string(); }
};

TEST_F(ConditionsFileTest, EndsEveryRecordWithCrLfAndLeavesNoTemporaryFile)
{
    writeConditionsFile(path(), {"a", "", "060.0"});
    // Binary mode keeps the CR bytes, which a text-mode read could translate away.
    std::ifstream in(path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "a\r\n\r\n060.0\r\n");
    // Exactly one entry, joken.dat itself, so a successful write leaves no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ConditionsFileTest, EngineReadsBackWhatWasWritten)
{
    SetupInputs inputs = defaults();
    inputs.beamSizeBodyAxis = "2.5";
    inputs.historyCount = "123456789";
    const SpectrumData spectrum = spectrumOf(25);
    writeConditionsFile(path(), conditionsRecords(inputs, spectrum));

    const orvcalc::RunConditions read = orvcalc::readRunConditions(path());
    // The engine's reader returns the spectrum name as a 30-character field: the 10-character name
    // padded with 20 spaces.
    EXPECT_EQ(read.spectrumName, "spec01.csv" + std::string(20, ' '));
    EXPECT_EQ(read.resultFileName, "spec01.orv2");
    EXPECT_FLOAT_EQ(read.sourceAxisDistance, 60);
    EXPECT_FLOAT_EQ(read.beamSizeRotation, 40);
    EXPECT_FLOAT_EQ(read.beamSizeBodyAxis, 2.5);
    EXPECT_FLOAT_EQ(read.phantomFlatLength, 20);
    EXPECT_FLOAT_EQ(read.phantomThickness, 20);
    // 123456789 is written with four significant digits, 1.235E+08, and that is the value the
    // engine reads.
    EXPECT_FLOAT_EQ(read.historyCount, 1.235e8f);
    ASSERT_EQ(read.filterPointCount, 25);
    for (int i = 0; i <= 25; ++i) {
        // The engine's arrays start at 1, so direction i is element i + 1. The filter thickness
        // arrives in cm, a tenth of the millimetres.
        EXPECT_FLOAT_EQ(read.filterDistance[i + 1], static_cast<float>(distance(i)));
        EXPECT_FLOAT_EQ(read.filterThickness[i + 1], static_cast<float>(filtration(i) * 0.1));
    }
    for (int e = 1; e <= 300; ++e)
        EXPECT_FLOAT_EQ(read.spectrumFluence[e], std::stof(formatNumber(fluence(0, e), "0.000E+00")))
            << "bin " << e;
}

TEST_F(ConditionsFileTest, TemporaryLeftByAKilledWriterDoesNotBlock)
{
    writeConditionsFile(path(), {"first"});
    // A directory stands at path + ".tmp", where a killed writer's temporary would be. The next
    // write must still replace joken.dat's content.
    std::filesystem::create_directory(path() + ".tmp");
    writeConditionsFile(path(), {"second"});
    std::ifstream in(path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "second\r\n");
}

TEST_F(ConditionsFileTest, FailureNamesTheFileAndLeavesNothingBehind)
{
    // The parent directory "no" does not exist, so the write fails, and its message must contain
    // the full path.
    const std::string missing = (directory.path() / "no" / "joken.dat").string();
    try {
        writeConditionsFile(missing, {"x"});
        ADD_FAILURE() << "no error for a missing directory";
    } catch (const ConditionsError& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
    // A directory in the way of joken.dat is left as it was, with no temporary beside it.
    std::filesystem::create_directories(std::filesystem::path(path()) / "inside");
    EXPECT_THROW(writeConditionsFile(path(), {"x"}), ConditionsError);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path()) / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
