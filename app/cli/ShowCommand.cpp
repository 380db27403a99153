// ShowCommand: `hexfront show` prints the level the player would play next: the level and layout
// numbers chosen from the stored settings, then the level's stages, red crowds and special tiles.
//
// It reads the store in the data folder the way the game does at start; `--level N` shows level N
// instead and leaves the store alone.
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/LevelSummary.h"
#include "app/cli/ShippedLevels.h"
#include "level/LayoutChoice.h"
#include "level/LevelLoader.h"
#include "platform/DataFolder.h"
#include "platform/IntStore.h"
#include "platform/Random.h"
#include "platform/TextResources.h"
#include "platform/Utf8.h"

namespace hexfront::cli {
namespace {

constexpr const char* kUsage = "usage: hexfront show [--level N]";

// The numbers of level n as the game reaches it by advancing from level 1.
LevelNumbers NumbersOfLevel(int level, Random& shared) {
    if (IsDrawnLevel(level)) return {level, DrawLayout(level, shared)};
    return {level, level - 1};
}

}  // namespace

int RunShowCommand(CommandContext& context, std::span<const std::string> args) {
    std::optional<int> level;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--level" && i + 1 < args.size()) {
            level = ParseInt(args[++i]);
            if (!level || *level < 1) {
                context.err << "hexfront show: --level needs a level number of 1 or more, got '"
                            << PrintableUtf8(args[i]) << "'\n";
                return kExitUsage;
            }
        } else {
            context.err << "hexfront show: unexpected argument '" << PrintableUtf8(args[i]) << "'\n"
                        << kUsage << '\n';
            return kExitUsage;
        }
    }

    Random shared;
    LevelNumbers numbers;
    if (level) {
        numbers = NumbersOfLevel(*level, shared);
    } else {
        auto folder = ResolveDataFolder(context.dataDir);
        FileIntStore store(folder);
        if (!store.loadProblem().empty())
            context.err << "hexfront show: " << PrintableUtf8(store.path().string()) << ": "
                        << store.loadProblem() << "; starting from level 1\n";
        numbers = ChooseLevelNumbersAtStart(store, shared);
        if (!store.writeProblem().empty())
            context.err << "hexfront show: " << PrintableUtf8(store.path().string()) << ": "
                        << store.writeProblem() << '\n';
    }

    const auto assets = UsableAssetsFolder(context, "show");
    if (!assets) return kExitUsage;
    FolderTextResources resources(*assets);
    WrappersHexagon records;
    std::string error;
    if (!TryLoadValidLevel(resources, numbers.levelDataCount, records, error)) {
        context.err << error << '\n';
        return kExitFailed;
    }
    context.out << "level " << numbers.levelTextOfNumber << ", layout " << numbers.levelDataCount
                << " (" << LevelResourceName(numbers.levelDataCount) << "): "
                << DescribeLevel(records);
    return kExitOk;
}

}  // namespace hexfront::cli
