// SoakCommand: `hexfront soak` plays many levels in one engine with random taps, as a player who
// never closes the game, and prints every so many levels the resident memory, the scene's size
// and the frames' cost. It fails (exit 1) on a level that does not end or cannot be built, and on
// memory that keeps growing once the first high-water is behind it: after the first report the
// resident memory at a level's start may not rise by more than kGrowthAllowance over the highest
// seen before, except where the scene itself grew.
#include <cstdio>
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/ShippedLevels.h"
#include "app/player/LongPlay.h"
#include "platform/Utf8.h"

namespace hexfront::cli {
namespace {

constexpr const char* kUsage = "usage: hexfront soak [--levels N] [--every K] [--seed S]";
constexpr double kMegabyte = 1024.0 * 1024.0;
// What the heap may wander by between reports with no new objects: allocator noise, not a leak.
constexpr std::size_t kGrowthAllowance = 4u << 20;

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / kMegabyte; }

std::string Line(const LongPlayReport& r) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "levels %5d  at level %4d  won %5d  lost %5d  largest crowd %6d  %7.3f ms/frame  "
                  "%7.1f MB resident  %6zu objects  soldiers made %6zu released %6zu",
                  r.levelsPlayed, r.levelNumber, r.won, r.lost, r.largestCrowd, r.msPerFrame,
                  Megabytes(r.residentBytes), r.objects, r.soldiersMade, r.soldiersReleased);
    return text;
}

// Where memory grew with nothing new in the scene to show for it; "" when it never did.
std::string Growth(const std::vector<LongPlayReport>& reports) {
    std::size_t highest = reports.empty() ? 0 : reports.front().residentBytes;
    for (std::size_t i = 1; i < reports.size(); ++i) {
        const LongPlayReport& r = reports[i];
        const LongPlayReport& before = reports[i - 1];
        const bool sceneGrew = r.objects > before.objects || r.soldiersMade > before.soldiersMade;
        if (!sceneGrew && r.residentBytes > highest + kGrowthAllowance) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "memory grew to %.1f MB by level %d of the session, above the %.1f MB before it",
                          Megabytes(r.residentBytes), r.levelsPlayed, Megabytes(highest));
            return text;
        }
        highest = std::max(highest, r.residentBytes);
    }
    return {};
}

}  // namespace

int RunSoakCommand(CommandContext& context, std::span<const std::string> args) {
    int levels = 1000;
    int every = 100;
    std::int64_t seed = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if ((args[i] == "--levels" || args[i] == "--every") && hasValue) {
            const std::optional<int> n = ParseInt(args[++i]);
            if (!n || *n < 1) {
                context.err << "hexfront soak: " << args[i - 1] << " needs a whole number of 1 or more, got '"
                            << PrintableUtf8(args[i]) << "'\n";
                return kExitUsage;
            }
            (args[i - 1] == "--levels" ? levels : every) = *n;
        } else if (args[i] == "--seed" && hasValue) {
            const std::optional<int> n = ParseInt(args[++i]);
            if (!n) {
                context.err << "hexfront soak: --seed needs a whole number, got '" << PrintableUtf8(args[i])
                            << "'\n";
                return kExitUsage;
            }
            seed = *n;
        } else {
            context.err << "hexfront soak: unexpected argument '" << PrintableUtf8(args[i]) << "'\n"
                        << kUsage << '\n';
            return kExitUsage;
        }
    }
    const auto assets = UsableAssetsFolder(context, "soak");
    if (!assets) return kExitUsage;

    GameSetup setup;
    setup.firstRun = true;
    setup.seed = seed;
    setup.assetsDir = *assets;
    if (context.dataDir) setup.dataDir = *context.dataDir;
    const LongPlayResult result = PlayLong(setup, levels, every, [&context](const LongPlayReport& r) {
        context.out << Line(r) << std::endl;  // as it comes: a soak takes minutes
    });
    if (!result.problem.empty()) {
        context.err << "hexfront soak: " << result.problem << " (seed " << seed << ")\n";
        return kExitFailed;
    }
    if (const std::string growth = Growth(result.reports); !growth.empty()) {
        context.err << "hexfront soak: " << growth << '\n';
        return kExitFailed;
    }
    std::size_t highest = 0;
    for (const LongPlayReport& r : result.reports) highest = std::max(highest, r.residentBytes);
    context.out << result.levelsPlayed << " levels played (" << result.won << " won, " << result.lost
                << " lost); resident memory at most " << static_cast<int>(Megabytes(highest))
                << " MB, flat once the scene stopped growing\n";
    return kExitOk;
}

}  // namespace hexfront::cli
