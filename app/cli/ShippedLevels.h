// ShippedLevels: where the tool finds the level texts that ship with the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/cli/Command.h"

namespace hexfront::cli {

// The assets folder: --assets when given, else the one the game itself uses.
std::filesystem::path AssetsFolder(const CommandContext& context);

// Why a folder cannot serve as the assets folder ("" when it can): it is missing, is not a
// folder, or holds none of the level texts.
std::string AssetsFolderProblem(const std::filesystem::path& folder);

// The assets folder when it can serve; otherwise says why on one line and gives nothing, and the
// command exits with kExitUsage.
std::optional<std::filesystem::path> UsableAssetsFolder(const CommandContext& context,
                                                        std::string_view command);

// The file that holds a layout's text under the assets folder (it may not exist).
std::filesystem::path LevelFile(const std::filesystem::path& assets, int layout);

// The whole text as a decimal int ("-3", "12"), else nothing ("", "3x", "+3", beyond 32 bits).
std::optional<int> ParseInt(const std::string& text);

}  // namespace hexfront::cli
