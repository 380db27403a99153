// SimCommand: `hexfront sim` plays one level headless, from the first tap to the won or lost
// screen, and prints the result as one JSON line.
//
// The level comes from --level N (the layout the game plays for that level number) or from a
// level file given with --layout; the player follows --choose, then --policy. --seed seeds the
// game's shared generator, --data-dir keeps the store and the event log there (else they live in
// memory and the run leaves nothing behind), and --trace writes every event of the game to a file.
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/cli/Command.h"
#include "app/player/Player.h"
#include "app/player/SimOptions.h"
#include "level/LevelProblem.h"
#include "level/LevelValidator.h"

namespace hexfront::cli {

namespace {

int Usage(CommandContext& context, const std::string& problem) {
    context.err << "hexfront sim: " << problem << '\n' << kSimUsage << '\n';
    return kExitUsage;
}

}  // namespace

int RunSimCommand(CommandContext& context, std::span<const std::string> args) {
    std::string problem;
    std::optional<SimOptions> options = ParseSimOptions(args, problem);
    if (!options) return Usage(context, problem);

    GameSetup setup;
    setup.level = options->level;
    setup.seed = options->seed;
    if (context.dataDir) setup.dataDir = *context.dataDir;
    if (context.assetsDir) setup.assetsDir = *context.assetsDir;

    if (options->layoutFile) {
        std::ifstream in(*options->layoutFile, std::ios::binary);
        if (!in) return Usage(context, "--layout: cannot read '" + *options->layoutFile + "'");
        std::ostringstream text;
        text << in.rdbuf();
        const std::vector<LevelProblem> problems = ValidateLevelText(text.str());
        if (!problems.empty()) {
            context.err << FormatLevelProblems(*options->layoutFile, problems) << '\n';
            return kExitUsage;
        }
        setup.layoutText = text.str();
    }

    std::ofstream traceFile;
    if (options->traceFile) {
        traceFile.open(*options->traceFile, std::ios::binary | std::ios::trunc);
        if (!traceFile) return Usage(context, "--trace: cannot write '" + *options->traceFile + "'");
        setup.trace = &traceFile;
    }

    GameOutcome outcome = PlayGame(setup, options->choose, options->policy, problem);
    if (!problem.empty()) return Usage(context, problem);
    if (!outcome.problem.empty()) {
        context.err << "hexfront sim: level " << outcome.level << " cannot be built:\n"
                    << outcome.problem << '\n';
        return kExitFailed;
    }
    context.out << OutcomeJson(outcome).dump() << '\n';
    if (options->traceFile && !traceFile.flush()) {
        context.err << "hexfront sim: --trace: writing '" << *options->traceFile << "' failed\n";
        return kExitFailed;
    }
    return outcome.result == "won" || outcome.result == "lost" ? kExitOk : kExitFailed;
}

}  // namespace hexfront::cli
