// DataFolder: where the store and the event log live on this device.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hexfront {

// The folder given on the command line, else $HEXFRONT_DATA_DIR, else $XDG_DATA_HOME/hexfront,
// else ~/.local/share/hexfront, else ./hexfront-data.
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& fromCommandLine);

// Why the folder cannot hold the data ("" when it can, or can be made): it is a file, or a part
// of its path is one. Missing folders are fine: the first write makes them.
std::string DataFolderProblem(const std::filesystem::path& folder);

}  // namespace hexfront
