/*
 * Checks the bundled conditions file joken.dat two ways. It is compared byte for byte with what
 * conditionsRecords makes from the set-up defaults and the 120-kV body sample, and its record
 * layout is checked. It is then read back with the engine's readRunConditions and compared with
 * the sample and with values from deriveQuantities.
 */
#include "conditions_writer.h"
#include "project_data.h"
#include "run_conditions.h"
#include "spectrum_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using orvcalc::readRunConditions;
using orvcalc::RunConditions;

namespace {

SetupInputs demoInputs()
{
    SetupInputs inputs;
    inputs.spectrumFileName = "tasmip-120kV-body.csv";
    inputs.resultName = "demo120";
    inputs.historyCount = "1e6";
    return inputs;
}

TEST(DemoConditions, AreTheSetUpWindowsDefaultsWithThe120kVBodySample)
{
    const SpectrumData sample = readSpectrumFile(dataPath("spectra/tasmip-120kV-body.csv"));
    std::string expected;
    // Records are joined with CR LF, so the expected text ends with CR LF too.
    for (const std::string& record : conditionsRecords(demoInputs(), sample))
        expected += record + "\r\n";
    // The bundled file is what the set-up window (and the generator) writes today.
    std::ifstream in(dataPath("joken.dat"), std::ios::binary);
    std::string bundled((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bundled, expected);

    // 9 header records, 21 profile records of 14 characters, 300 spectrum records of 17, CR LF.
    std::vector<std::string> lines;
    // Splits on CR LF. A final record without CR LF fails the ASSERT instead of being dropped.
    for (std::size_t start = 0; start < bundled.size();) {
        std::size_t end = bundled.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(bundled.substr(start, end - start));
        start = end + 2;
    }
    // 9 header records, plus 21 profile records for directions 0 to 20, plus 300 spectrum records,
    // is 330.
    ASSERT_EQ(lines.size(), 330u);
    const std::vector<std::string> header = {"tasmip-120kV-body.csv", "demo120.orv2", "060.0", "040.0",
                                             "010.0", "020.0", "020.0", "1.000E+06", "020"};
    for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(lines[i], header[i]);
    EXPECT_EQ(lines[9], "000.0  00.2500");
    EXPECT_EQ(lines[29], "020.0  03.2500");
    for (int i = 9; i < 30; ++i) EXPECT_EQ(lines[i].size(), 14u) << i;
    for (int i = 30; i < 330; ++i) EXPECT_EQ(lines[i].size(), 17u) << i;
    // The first bin, 0.5 keV, holds zero, since rows below 10 keV are zero.
    EXPECT_EQ(lines[30], "0000.5  0.000E+00");
    EXPECT_EQ(lines[329].substr(0, 6), "0150.0");
}

TEST(DemoConditions, ReadWithTheEnginesReader)
{
    RunConditions c = readRunConditions(dataPath("joken.dat"));
    const SpectrumData sample = readSpectrumFile(dataPath("spectra/tasmip-120kV-body.csv"));
    // The engine's reader keeps the name padded with trailing spaces.
    EXPECT_EQ(c.spectrumName, "tasmip-120kV-body.csv         ");
    EXPECT_EQ(c.resultFileName, "demo120.orv2");
    EXPECT_EQ(c.sourceAxisDistance, 60.0f);
    EXPECT_EQ(c.beamSizeRotation, 40.0f);
    EXPECT_EQ(c.beamSizeBodyAxis, 10.0f);
    EXPECT_EQ(c.phantomFlatLength, 20.0f);
    EXPECT_EQ(c.phantomThickness, 20.0f);
    EXPECT_EQ(c.historyCount, 1.0e6f);
    ASSERT_EQ(c.filterPointCount, 20);
    for (int i = 0; i <= 20; ++i) {
        // The engine's arrays start at 1. Distances are written with one decimal, hence 0.05; the
        // paths are converted to cm.
        EXPECT_NEAR(c.filterDistance[i + 1], sample.directionDistance[i], 0.05);
        EXPECT_NEAR(c.filterThickness[i + 1], 0.1 * sample.filterPathLength[i], 5.1e-5);
    }
    // The reader adds a point 5 cm beyond the last one.
    EXPECT_EQ(c.filterDistance[22], c.filterDistance[21] + 5.0f);
    // The spectrum record carries direction 0's fluence to 4 significant digits, hence the
    // relative tolerance of 5e-4.
    for (int bin = 0; bin < binCount; ++bin)
        EXPECT_NEAR(c.spectrumFluence[bin + 1], sample.directionFluence[0][bin + 1],
                    5e-4 * sample.directionFluence[0][bin + 1]);

    deriveQuantities(c, dataPath("joken.dat"));
    // With 0.5-keV bins counted from 1, 120 keV is bin 240.
    EXPECT_EQ(c.topEnergyBin, 241); // one bin above 120 keV
    EXPECT_NEAR(c.fullFanAngle, 2.0 * std::atan(20.0 / 60.0), 1e-6);
}

} // namespace
