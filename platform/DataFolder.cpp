/*
 * Settles the data folder from the argument and environment without touching the disk; a separate
 * check then walks up a path to its nearest existing part, creating nothing.
 */
#include "platform/DataFolder.h"

#include <cstdlib>

#include "platform/Utf8.h"

namespace hexfront {

std::filesystem::path ResolveDataFolder(const std::optional<std::string>& fromCommandLine) {
    // An empty value counts as unset, here and for each variable below.
    if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
    if (const char* env = std::getenv("HEXFRONT_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hexfront";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hexfront";
    return "hexfront-data";
}

std::string DataFolderProblem(const std::filesystem::path& folder) {
    // The nearest part of the path that exists decides: below a file nothing can be made.
    for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
        std::error_code ec;
        const auto status = std::filesystem::status(p, ec);
        if (!std::filesystem::exists(status)) {
            // A root is its own parent, so without this the walk would never end.
            if (p == p.parent_path()) break;
            continue;
        }
        if (std::filesystem::is_directory(status)) return {};
        if (p == folder) return "is not a folder";
        return "lies below '" + PrintableUtf8(p.string()) + "', which is not a folder";
    }
    // Also reached by a relative path with no existing part: "hexfront-data" has an empty parent,
    // which ends the loop.
    return {};
}

}  // namespace hexfront
