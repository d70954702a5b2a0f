#pragma once
// The data the programs install beside themselves: <directory of the running program>/../
// share/orvell. The build tree has the same layout, so a program run from the build, from an
// installed package or from an unpacked copy finds its data alike.

#include <filesystem>

namespace orvell {

// Empty when the program's own path is unknown.
std::filesystem::path installedDataDirectory();

} // namespace orvell
