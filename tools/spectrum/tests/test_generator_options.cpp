/*
 * Tests the generator's option parsing and the built generator program. parseGeneratorOptions is
 * checked for defaults, accepted values, and the option named in each rejection message. The
 * GeneratorProgram fixture runs the executable through std::system with the project's coefficient
 * and attenuation files. It appends all output to out.txt in a scratch directory and returns the
 * exit status. The last test builds broken copies of the data files with copyWithLine and checks
 * that every run fails with status 1, names the file and line or bin, and leaves no output file.
 */
#include <unistd.h>
#include "generator_options.h"
#include "project_data.h"
#include "spectrum_file.h"

#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Takes the vector by value so that each case can pass a brace list.
GeneratorOptions parse(std::vector<std::string> arguments) { return parseGeneratorOptions(arguments); }

TEST(GeneratorOptions, DefaultsAndValues)
{
    GeneratorOptions o = parse({"--output", "a.csv"});
    EXPECT_EQ(o.kV, 120.0);
    EXPECT_EQ(o.addedAluminiumMm, 2.5);
    EXPECT_EQ(o.bowtiePreset, "body");
    EXPECT_EQ(o.lastDirection, 20);
    EXPECT_EQ(o.maxDistanceCm, 20.0);
    EXPECT_EQ(o.sadCm, 60.0);
    EXPECT_FALSE(o.centredRows);
    EXPECT_TRUE(parse({"--rows", "centred", "--output", "a.csv"}).centredRows);

    // Sets every option at once, including the lower ends of the kV, aluminium, point and SAD
    // ranges.
    o = parse({"--kv", "30", "--al", "0", "--bowtie", "head", "--points", "0", "--max-distance", "0",
               "--sad", "100", "--output", "b.csv", "--histories", "1e9"});
    EXPECT_EQ(o.kV, 30.0);
    EXPECT_EQ(o.bowtiePreset, "head");
    EXPECT_EQ(o.lastDirection, 0);
    EXPECT_EQ(o.historyCount, 1e9);
    EXPECT_TRUE(parse({"--help"}).help);
}

// Each expected text need only appear somewhere in the message, so the message may add the file
// name or other context.
TEST(GeneratorOptions, RejectsWhatTheyCannotUseNamingTheOption)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {{"--kv", "29.9", "--output", "a.csv"}, "--kv: 29.9 is out of range"},
        {{"--kv", "140.1", "--output", "a.csv"}, "--kv: 140.1 is out of range"},
        {{"--kv", "120kV", "--output", "a.csv"}, "--kv: \"120kV\" is not a number"},
        {{"--al", "-1", "--output", "a.csv"}, "--al: -1 is out of range"},
        {{"--rows", "centered", "--output", "a.csv"}, "--rows: \"centered\" is neither upper-edge nor centred"},
        {{"--points", "26", "--output", "a.csv"}, "--points: 26 is out of range"},
        {{"--points", "2.5", "--output", "a.csv"}, "--points: \"2.5\" is not a whole number"},
        {{"--max-distance", "20.5", "--output", "a.csv"}, "--max-distance: 20.5 is out of range"},
        {{"--max-distance", "0", "--output", "a.csv"}, "--max-distance: must be above 0"},
        {{"--sad", "nan", "--output", "a.csv"}, "--sad: \"nan\" is not a number"},
        {{"--bowtie", "chest", "--output", "a.csv"}, "--bowtie: \"chest\" is no preset"},
        {{"--bowtie", "head", "--bowtie-file", "p.txt", "--output", "a.csv"}, "one or the other"},
        {{"--histories", "0", "--output", "a.csv"}, "--histories: 0 is out of range"},
        {{"--kv", "100"}, "--output: the spectrum file to write is required"},
        {{"--output", "a.txt"}, "--output: the name must end in .csv"},
        {{"--output"}, "--output: a value is missing"},
        {{"--colour", "red", "--output", "a.csv"}, "unknown option \"--colour\""},
        {{"stray"}, "unexpected argument \"stray\""},
    };
    for (const Case& c : cases) {
        // "no error" contains none of the expected texts, so an accepted argument list also fails
        // the check.
        std::string message = errorOf([&] { parse(c.arguments); });
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

class GeneratorProgram : public ::testing::Test {
protected:
    ScratchDirectory scratch{"spectrum_program"};
    const std::filesystem::path& directory = scratch.path();

    // Both stdout and stderr are appended with >>, so out.txt collects the messages of every run
    // in one test. WEXITSTATUS extracts the program's own exit code from std::system's result.
    int run(const std::string& arguments)
    {
        std::string command = std::string(SPECTRUM_GENERATOR_PATH) + " --coefficients " +
                              dataPath("tasmip-coefficients.csv") + " --attenuation " +
                              dataPath("Mus.dat") + " " + arguments + " >> " +
                              (directory / "out.txt").string() + " 2>&1";
        return WEXITSTATUS(std::system(command.c_str()));
    }
};

TEST_F(GeneratorProgram, WritesTheSpectrumAndConditions)
{
    std::string output = (directory / "custom.csv").string();
    std::string bowtie = (directory / "profile.txt").string();
    // A two-point bowtie profile: 0 mm at 0 cm and 15 mm at 10 cm.
    std::ofstream(bowtie) << "0 0\n10 15\n";
    ASSERT_EQ(run("--kv 90 --points 4 --max-distance 10 --bowtie-file " + bowtie + " --output " +
                  output + " --conditions " + (directory / "joken.dat").string()),
              0);
    const SpectrumData read = readSpectrumFile(output);
    EXPECT_EQ(read.lastDirection, 4);
    // With 4 points over 10 cm, direction 2 lies at 5 cm. The test expects the profile to give 7.5
    // mm there, halfway between its points, on top of the default 2.5 mm.
    EXPECT_NEAR(read.filterPathLength[2], 2.5 + 7.5, 1e-9);
    EXPECT_NE(read.spectrumComment.find("bowtie from profile.txt"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(directory / "joken.dat"));
}

TEST_F(GeneratorProgram, FailsWithAMessageAndWritesNothing)
{
    std::string output = (directory / "bad.csv").string();
    // An out-of-range option exits with 2, while an unreadable data file exits with 1. Neither run
    // may create the output.
    EXPECT_EQ(run("--kv 150 --output " + output), 2);
    EXPECT_EQ(run("--attenuation /nonexistent/Mus.dat --output " + output), 1);
    EXPECT_FALSE(std::filesystem::exists(output));
    std::ifstream in(directory / "out.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("--kv: 150 is out of range"), std::string::npos) << text;
    EXPECT_NE(text.find("/nonexistent/Mus.dat"), std::string::npos) << text;
}

// A copy of a committed data file in the scratch directory with one line replaced.
std::string copyWithLine(const std::filesystem::path& directory, const std::string& source,
                         const std::string& name, int lineNumber,
                         const std::function<std::string(const std::string&)>& replace)
{
    const std::string copy = (directory / name).string();
    std::ifstream in(dataPath(source));
    std::ofstream out(copy);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        out << (number == lineNumber ? replace(line) : line) << '\n';
    return copy;
}

TEST_F(GeneratorProgram, RefusesNonFiniteTablesNamingFileAndLineAndWritesNothing)
{
    // A NaN coefficient once gave a file of NaN fluences and exit status 0.
    const std::string table = copyWithLine(directory, "tasmip-coefficients.csv", "nan-coefficients.csv", 52,
                                           [](const std::string&) {
                                               return "50,nan,1.616216e+003,-8.009326e+000,2.321589e-002";
                                           });
    // An attenuation that overflows a float is infinite.
    const std::string attenuation =
        copyWithLine(directory, "Mus.dat", "infinite-attenuation.dat", 100, [](const std::string& line) {
            // Keeps the line's other columns and replaces one fixed span with a value too large
            // for a float.
            return line.substr(0, 23) + "  .10000E+40" + line.substr(36);
        });
    // Finite coefficients whose polynomial overflows at the tube voltage (row 100 spans 99 to
    // 100 keV; its first bin is that of 99 keV).
    const std::string huge = copyWithLine(directory, "tasmip-coefficients.csv", "huge-coefficients.csv", 102,
                                          [](const std::string&) { return "100,0,0,0,1e308"; });
    std::string output = (directory / "never.csv").string();
    EXPECT_EQ(run("--coefficients " + table + " --output " + output), 1);
    EXPECT_EQ(run("--attenuation " + attenuation + " --output " + output), 1);
    // Each of the three broken inputs must exit with 1.
    EXPECT_EQ(run("--coefficients " + huge + " --output " + output), 1);
    EXPECT_FALSE(std::filesystem::exists(output));
    std::ifstream in(directory / "out.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The table and attenuation readers name the file and line. The infinite row passes the
    // readers and is caught only by the writer's scan.
    EXPECT_NE(text.find(table + ", line 52"), std::string::npos) << text;
    EXPECT_NE(text.find(attenuation + ", line 100"), std::string::npos) << text;
    // Row 100 spreads into the bins of 99, 99.5 and 100 keV. The first of these, 0-based bin 197,
    // is reported from 1 as bin 198.
    EXPECT_NE(text.find(output + ": the fluence of direction 0 in bin 198 is not a finite number"),
              std::string::npos)
        << text;
}

} // namespace
