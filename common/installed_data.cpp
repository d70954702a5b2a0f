/*
 * Finds the data directory from the program's own path, read through /proc/self/exe;
 * lexically_normal folds the ".." without touching the disk.
 */
#include "installed_data.h"

#include <system_error>

namespace orvell {

std::filesystem::path installedDataDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty())
        return {};
    return (program.parent_path() / ".." / "share" / "orvell").lexically_normal();
}

} // namespace orvell
