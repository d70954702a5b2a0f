// The physics data files: from the working directory as always, and a file missing there from
// the installed copy beside the program, said in one console line before the banner; the run
// is otherwise the same, byte for byte.

#include "data_location.h"
#include "engine_state.h"
#include "joken_fixture.h"
#include "run_sequence.h"

#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace orvcalc;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary, so the result files of the two runs can be compared byte for
// byte.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(DataLocation, TakesEachFileFromTheWorkingDirectoryElseTheInstalledCopy)
{
    // inWorkingDirectory and inInstalledCopy say where each data file is placed for the case, and
    // fromInstalled holds the names the locator must report as read from the installed copy, in
    // the order it reports them.
    struct Case {
        const char* name;
        std::vector<const char*> inWorkingDirectory;
        std::vector<const char*> inInstalledCopy;
        std::vector<std::string> fromInstalled;
    };
    const Case cases[] = {
        {"all present: the working directory's", {"ICRUSoft.dat", "AirMUtr.dat", "Mus.dat"},
         {"ICRUSoft.dat", "AirMUtr.dat", "Mus.dat"}, {}},
        {"none present: the installed copy's", {}, {"ICRUSoft.dat", "AirMUtr.dat", "Mus.dat"},
         {"ICRUSoft.dat", "AirMUtr.dat", "Mus.dat"}},
        {"one missing", {"ICRUSoft.dat", "Mus.dat"}, {"ICRUSoft.dat", "AirMUtr.dat", "Mus.dat"}, {"AirMUtr.dat"}},
        {"missing in both: the plain name, which fails as always", {"ICRUSoft.dat"}, {"AirMUtr.dat"},
         {"AirMUtr.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The working directory is entered for the case, so bare file names resolve inside it. The
        // installed copy is only a path handed to locateDataFiles.
        ScratchDirectory work{"data_location_work", ScratchDirectory::Enter::yes};
        ScratchDirectory installed{"data_location_installed"};
        work.copyData(ORVELL_SOURCE_DIR, {});
        for (const char* name : c.inWorkingDirectory) work.copyData(ORVELL_SOURCE_DIR, {name});
        // The installed copy gets only the listed files, taken from the source tree's data
        // directory.
        for (const char* name : c.inInstalledCopy)
            fs::copy_file(fs::path(ORVELL_SOURCE_DIR) / "data" / name, installed / name);

        const DataFiles files = locateDataFiles(installed.path());
        EXPECT_EQ(files.installed, c.fromInstalled);
        for (const auto& [file, name] : {std::pair{files.softTissue, "ICRUSoft.dat"},
                                         std::pair{files.airEnergyTransfer, "AirMUtr.dat"},
                                         std::pair{files.filterAttenuation, "Mus.dat"}}) {
            // The expected name is the installed copy's full path for a reported file present
            // there, and otherwise the bare name. In the last case Mus.dat is in neither
            // directory, so it stays "Mus.dat" for a later open to fail on.
            const bool installedOne = std::find(c.fromInstalled.begin(), c.fromInstalled.end(), name) != c.fromInstalled.end()
                                      && fs::exists(installed / name);
            EXPECT_EQ(file, installedOne ? (installed / name).string() : std::string(name));
        }
        // The note is empty when nothing came from the installed copy; otherwise it starts with a
        // space and the first installed name.
        const std::string note = installedDataNote(files);
        if (files.installed.empty())
            EXPECT_EQ(note, "");
        else
            EXPECT_EQ(note.rfind(" " + files.installed.front(), 0), 0u) << note;
    }
}

TEST(DataLocation, TheInstalledCopyIsBesideTheProgram)
{
    // build/bin/engine_tests: build/share/orvell, where the build puts the data files too.
    const fs::path directory = installedDataDirectory();
    EXPECT_EQ(directory.filename(), "orvell");
    EXPECT_TRUE(fs::is_regular_file(directory / "ICRUSoft.dat")) << directory;
}

TEST(DataLocation, ARunFromTheInstalledCopySaysSoInOneLineAndIsOtherwiseTheSame)
{
    JokenFixture fixture;
    fixture.geometry[5] = "1.000E+04";
    // The fluence array is 0-based, so bins 20 through 280 go to entries 19 through 279.
    for (int bin = 20; bin <= 280; ++bin) fixture.fluence[bin - 1] = 1.0e-2;
    std::string transcripts[2];
    std::string results[2];
    for (int run = 0; run < 2; ++run) {
        ScratchDirectory work{"data_location_run", ScratchDirectory::Enter::yes};
        // Only the first run has the data files in its working directory, so the second must take
        // all three from the installed copy.
        if (run == 0) work.copyData(ORVELL_SOURCE_DIR);
        std::ofstream("joken.dat", std::ios::binary) << fixture.text();
        auto state = std::make_unique<EngineState>();
        std::istringstream in("");
        std::ostringstream out, err;
        // The fixed clock keeps any printed time the same in both runs, so their transcripts can
        // be compared exactly.
        Console console{in, out, err, [] { return ClockTime{9, 5, 7, 0}; }};
        ASSERT_EQ(runEngine(*state, console), 0) << err.str();
        transcripts[run] = out.str();
        results[run] = fileText(fixture.resultName);
    }
    // With all three files missing, the note is one line naming them in locator order and the
    // installed directory.
    const std::string note = " ICRUSoft.dat, AirMUtr.dat, Mus.dat: not in the working directory, read from "
                             + installedDataDirectory().string() + "\n";
    // The second transcript must be the first with exactly that one line in front.
    EXPECT_EQ(transcripts[1], note + transcripts[0]);
    EXPECT_EQ(results[1], results[0]);
}
