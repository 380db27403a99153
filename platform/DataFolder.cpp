#include "platform/DataFolder.h"

#include <cstdlib>

namespace hexfront {

std::filesystem::path ResolveDataFolder(const std::optional<std::string>& fromCommandLine) {
    if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
    if (const char* env = std::getenv("HEXFRONT_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hexfront";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hexfront";
    return "hexfront-data";
}

}  // namespace hexfront
