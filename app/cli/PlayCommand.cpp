// PlayCommand: `hexfront play` plays a level headless with the searching player (level 1 unless
// --level says otherwise) and prints the result as one JSON line, the same line `hexfront sim`
// prints. The store and the event log live in memory, so playing leaves the data folder alone.
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/ShippedLevels.h"
#include "app/player/Player.h"
#include "platform/Utf8.h"

namespace hexfront::cli {
namespace {

constexpr const char* kUsage = "usage: hexfront play [--level N]";

}  // namespace

int RunPlayCommand(CommandContext& context, std::span<const std::string> args) {
    GameSetup setup;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--level" && i + 1 < args.size()) {
            std::optional<int> level = ParseInt(args[++i]);
            if (!level || *level < 1) {
                context.err << "hexfront play: --level needs a level number of 1 or more, got '"
                            << PrintableUtf8(args[i]) << "'\n";
                return kExitUsage;
            }
            setup.level = *level;
        } else {
            context.err << "hexfront play: unexpected argument '" << PrintableUtf8(args[i]) << "'\n"
                        << kUsage << '\n';
            return kExitUsage;
        }
    }
    if (context.assetsDir) setup.assetsDir = AssetsFolder(context);

    std::string problem;
    GameOutcome outcome = PlayGame(setup, {}, PlayerPolicy::Best, problem);
    if (!problem.empty() || !outcome.problem.empty()) {
        context.err << "hexfront play: " << (problem.empty() ? outcome.problem : problem) << '\n';
        return kExitFailed;
    }
    context.out << OutcomeJson(outcome).dump() << '\n';
    return outcome.result == "won" || outcome.result == "lost" ? kExitOk : kExitFailed;
}

}  // namespace hexfront::cli
