#pragma once
// Where the engine finds its physics data files. It reads them from the working directory, as
// always; a file that is not there is read from the installed copy beside the program,
// <exe dir>/../share/orvell/, so an installed, unpacked or relocated engine runs in any
// directory. The console then says so in one line before the banner; with every file in the
// working directory nothing is said.

#include "installed_data.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orvcalc {

struct DataFiles {
    std::string softTissue = "ICRUSoft.dat";
    std::string airEnergyTransfer = "AirMUtr.dat";
    std::string filterAttenuation = "Mus.dat";
    std::vector<std::string> installed; // the names read from the installed copy, in load order
    std::filesystem::path installedDirectory;
};

// The three files: the working directory's where present, the installed copy's where only it
// has the file. A file in neither place keeps its plain name, so its load fails as it always has.
DataFiles locateDataFiles(const std::filesystem::path& installedDirectory);

using orvell::installedDataDirectory;

// " ICRUSoft.dat, Mus.dat: not in the working directory, read from /usr/share/orvell"; empty
// when every file is in the working directory.
std::string installedDataNote(const DataFiles& files);

} // namespace orvcalc
