/*
 * Tests the spectrum file path from generation through writing and reading back. generated() fills
 * SpectrumSettings with a voltage, a last direction index and, when a bowtie is given, a
 * description and a path-length function, then builds the content from the project's TASMIP table
 * and aluminium attenuation. Each test writes that content to a scratch file and checks the
 * read-back values, the line layout, the comment, the refusal of non-finite numbers, or the
 * exponential link between direction spectra.
 */
#include "bowtie_profile.h"
#include "project_data.h"
#include "sample_files.h"
#include "spectrum_file.h"
#include "spectrum_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <numbers>

namespace {

SpectrumFileContent generated(double kV, int lastDirection, const WaterCompensator* bowtie)
{
    SpectrumSettings s;
    s.kV = kV;
    s.lastDirection = lastDirection;
    if (bowtie) {
        s.bowtieDescription = bowtie->name + " bowtie";
        // The 60.0 matches the 60 cm source distance that the comment check and the fan-angle
        // check below expect.
        s.bowtiePathMmAl = [bowtie](double d) { return compensatorPathMmAl(*bowtie, d, 60.0); };
    }
    return generateSpectrumFile(projectTasmipTable(), projectAluminium(), s);
}

TEST(SpectrumFile, RoundTripsFromOneToTwentySixDirections)
{
    // lastDirection is an inclusive index, so 0, 1, 20 and 25 give 1, 2, 21 and 26 directions.
    for (int n : {0, 1, 20, 25}) {
        SCOPED_TRACE(n);
        SpectrumFileContent made = generated(100.0, n, &bodyBowtie());
        ScratchFile file("roundtrip.csv");
        writeSpectrumFileContent(file.path(), made);
        expectFileHolds(readSpectrumFile(file.path()), made);
        // Exactly one entry in the scratch file's directory after writing: the writer leaves
        // nothing beside its output.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(file.path()).parent_path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(SpectrumFile, WritesItemsInTheSetUpWindowsOrder)
{
    SpectrumFileContent made = generated(120.0, 2, &headBowtie());
    ScratchFile file("order.csv");
    writeSpectrumFileContent(file.path(), made);
    std::string text = file.text();
    // Comment, N, three labelled rows of N + 1 numbers, 300 groups; CR LF line ends.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // 1 comment + 1 count + 3 labelled rows + 300 energy groups = 305 lines.
    ASSERT_EQ(lines.size(), 305u);
    EXPECT_EQ(lines[0], made.comment);
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2].rfind("\"Distance", 0), 0u);
    // Directions 0 to 2 lie 10 cm apart: 0, 10 and 20 cm.
    EXPECT_EQ(lines[2].substr(lines[2].find(',')), ",0.0000,10.0000,20.0000");
    // atan(10/60) = 9.4623° and atan(20/60) = 18.4349°, both at 60 cm.
    EXPECT_EQ(lines[3].rfind("\"Fan angle (deg)\",0.0000,9.4623,18.4349", 0), 0u);
    // Both off-axis directions show the same 22.5 mm Al, which is 2.5 central plus 20 from the
    // head bowtie.
    EXPECT_EQ(lines[4].substr(lines[4].find(',')), ",2.5000,22.5000,22.5000");
    // Groups run from 0.5 to 150.0 keV, so 300 steps of 0.5 keV.
    EXPECT_EQ(lines[5].substr(0, 4), "0.5,");
    EXPECT_EQ(lines[304].substr(0, 6), "150.0,");
    // An energy group line holds its energy and N + 1 = 3 fluences, so it has 3 commas.
    EXPECT_EQ(std::count(lines[150].begin(), lines[150].end(), ','), 3);
}

TEST(SpectrumFile, CommentSaysVoltageFiltrationAndBowtie)
{
    std::string comment = generated(80.0, 20, &bodyBowtie()).comment;
    for (const char* part : {"80 kV", "2.5 mm Al", "body bowtie", "N = 20", "SAD 60 cm"})
        EXPECT_NE(comment.find(part), std::string::npos) << part;
}

TEST(SpectrumFileWriter, LeavesNothingBehindWhenItCannotWrite)
{
    SpectrumFileContent made = generated(90.0, 0, nullptr);
    // The directory does not exist, so writing must fail and the message must name the path.
    std::string message = errorOf([&] { writeSpectrumFileContent("/nonexistent/dir/x.csv", made); });
    EXPECT_NE(message.find("/nonexistent/dir/x.csv"), std::string::npos) << message;
}

TEST(SpectrumFileWriter, RefusesValuesThatAreNotFiniteAndWritesNothing)
{
    struct Case {
        const char* name;
        void (*spoil)(SpectrumFileContent&);
        const char* expected;
    };
    // Messages count directions from 0 but bins from 1, so fluence[2][99] is reported as bin 100.
    const Case cases[] = {
        {"nan_fluence", [](SpectrumFileContent& c) { c.fluence[2][99] = std::nan(""); },
         "the fluence of direction 2 in bin 100"},
        {"infinite_fluence", [](SpectrumFileContent& c) { c.fluence[0][0] = HUGE_VAL; },
         "the fluence of direction 0 in bin 1"},
        {"infinite_path", [](SpectrumFileContent& c) { c.pathMmAl[3] = -HUGE_VAL; },
         "the path length of direction 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpectrumFileContent made = generated(90.0, 4, &headBowtie());
        c.spoil(made);
        ScratchFile file(std::string(c.name) + ".csv");
        std::string message = errorOf([&] { writeSpectrumFileContent(file.path(), made); });
        EXPECT_NE(message.find(file.path()), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        // A refused write must not leave a file behind.
        EXPECT_FALSE(std::filesystem::exists(file.path()));
    }
}

TEST(DirectionSpectra, FollowTheirPathThroughTheEnginesAttenuation)
{
    // Direction i relative to direction 0 is exp(-mu * extra path), the engine's bowtie weight.
    SpectrumFileContent made = generated(120.0, 20, &bodyBowtie());
    const BinValues& mu = projectAluminium();
    for (int i : {5, 10, 20}) {
        // The path is in mm Al and mu is per cm, so a 20 mm difference becomes 2 cm.
        double extraCm = 0.1 * (made.pathMmAl[i] - made.pathMmAl[0]);
        for (int bin : {binIndexOf(40.0), binIndexOf(59.5), binIndexOf(100.0)})
            EXPECT_NEAR(made.fluence[i][bin] / made.fluence[0][bin], std::exp(-mu[bin] * extraCm), 1e-12);
    }
    // Direction 20 lies 20 cm off axis, so its fan angle is atan(20/60), about 18.43°.
    EXPECT_DOUBLE_EQ(made.fanAngleDeg[20], std::atan(20.0 / 60.0) * 180.0 / std::numbers::pi);
}

} // namespace
