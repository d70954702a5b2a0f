/*
 * Resolves the three data file names in turn: a name found in the working directory is kept as it
 * stands, otherwise a regular file of that name in installedDirectory replaces it with its full
 * path and the plain name is recorded, so installedDataNote can list those names in load order.
 */
#include "data_location.h"

#include <system_error>

namespace orvcalc {

namespace fs = std::filesystem;

DataFiles locateDataFiles(const fs::path& installedDirectory)
{
    DataFiles files;
    files.installedDirectory = installedDirectory;
    for (std::string* name : {&files.softTissue, &files.airEnergyTransfer, &files.filterAttenuation}) {
        std::error_code error;
        // An error while checking counts as absence; an empty installed directory leaves every
        // name as it is.
        if (fs::exists(*name, error) || installedDirectory.empty())
            continue;
        const fs::path installed = installedDirectory / *name;
        if (!fs::is_regular_file(installed, error))
            continue;
        // The plain name is recorded before the full path overwrites it.
        files.installed.push_back(*name);
        *name = installed.string();
    }
    return files;
}

std::string installedDataNote(const DataFiles& files)
{
    if (files.installed.empty())
        return {};
    std::string note = " ";
    for (std::size_t i = 0; i < files.installed.size(); ++i)
        note += (i == 0 ? "" : ", ") + files.installed[i];
    return note + ": not in the working directory, read from " + files.installedDirectory.string();
}

} // namespace orvcalc
