// SimCommand: `hexfront sim` plays one level headless, from the first tap to the won or lost
// screen, and prints the result as one JSON line.
//
// The level comes from --level N (the layout the game plays for that level number) or from a
// level file given with --layout; the player follows --choose, then --policy. --seed seeds the
// game's shared generator, --data-dir keeps the store and the event log there (else they live in
// memory and the run leaves nothing behind), and --trace writes every event of the game to a file.
//
// --replay FILE plays a game recorded in the browser or the desktop window instead (see
// Replay.h) and sums up the level it was playing; a replay that is not whole, not JSON, of
// another format or of other level texts, or that the game does not follow, exits with 2, and
// one whose game ends otherwise than the recorded one with 1, saying how.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>

#include "app/cli/Command.h"
#include "app/player/Player.h"
#include "app/player/Replay.h"
#include "app/player/ReplayPlayer.h"
#include "app/player/SimOptions.h"
#include "level/LevelLoader.h"
#include "level/LevelProblem.h"
#include "level/LevelValidator.h"
#include "platform/SmallFile.h"
#include "platform/Utf8.h"

namespace hexfront::cli {

namespace {

int Usage(CommandContext& context, const std::string& problem) {
    context.err << "hexfront sim: " << problem << '\n' << kSimUsage << '\n';
    return kExitUsage;
}

// The replay's text: a named file only when it is a regular file within the bound (a FIFO or a
// device would block or never end); standard input up to one byte beyond the bound, so that a
// longer one is told apart.
std::optional<std::string> ReadReplayText(const std::string& file, std::string& problem) {
    if (file != "-") {
        std::string text;
        if (!ReadSmallFile(file, Replay::kMaxTextBytes, text, problem)) return std::nullopt;
        return text;
    }
    std::string text(Replay::kMaxTextBytes + 1, '\0');
    std::cin.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::cin.gcount()));
    if (std::cin.bad()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return text;
}

int RunReplay(CommandContext& context, const SimOptions& options, GameSetup setup) {
    const std::string& file = *options.replayFile;
    const std::string name =
        "hexfront sim: --replay " + (file == "-" ? std::string("(standard input)") : PrintableUtf8(file));
    std::string problem;
    const std::optional<std::string> text = ReadReplayText(file, problem);
    std::optional<Replay> replay;
    if (text) replay = ReadReplay(*text, problem);
    if (!replay) {
        context.err << name << ": " << problem << '\n';
        return kExitUsage;
    }
    std::ofstream traceFile;
    if (options.traceFile) {
        traceFile.open(*options.traceFile, std::ios::binary | std::ios::trunc);
        if (!traceFile) return Usage(context, "--trace: cannot write '" + *options.traceFile + "'");
        setup.trace = &traceFile;
    }
    const ReplayOutcome played = PlayReplay(*replay, setup);
    if (!played.problem.empty()) {
        context.err << name << ": the replay " << played.problem << '\n';
        return kExitUsage;
    }
    context.out << OutcomeJson(played.outcome).dump() << '\n';
    if (options.traceFile && !traceFile.flush()) {
        context.err << "hexfront sim: --trace: writing '" << *options.traceFile << "' failed\n";
        return kExitFailed;
    }
    if (!played.differs.empty()) {
        context.err << name << ": the game ends otherwise than the one the replay was taken from: "
                    << played.differs << '\n';
        return kExitFailed;
    }
    return kExitOk;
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
    if (options->replayFile) return RunReplay(context, *options, setup);

    if (options->layoutFile) {
        std::string text, why;
        if (!ReadSmallFile(*options->layoutFile, kMaxLevelTextBytes, text, why)) {
            context.err << "hexfront sim: --layout '" << PrintableUtf8(*options->layoutFile) << "' "
                        << why << '\n';
            return kExitUsage;
        }
        const std::vector<LevelProblem> problems = ValidateLevelText(text);
        if (!problems.empty()) {
            context.err << FormatLevelProblems(*options->layoutFile, problems) << '\n';
            return kExitUsage;
        }
        setup.layoutText = std::move(text);
    }

    std::ofstream traceFile;
    if (options->traceFile) {
        traceFile.open(*options->traceFile, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            context.err << "hexfront sim: --trace '" << PrintableUtf8(*options->traceFile)
                        << "' cannot be written\n";
            return kExitUsage;
        }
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
        context.err << "hexfront sim: --trace: writing '" << PrintableUtf8(*options->traceFile)
                    << "' failed\n";
        return kExitFailed;
    }
    if (outcome.failedSaves > 0) {
        // Said once, however many writes failed; the game played on with what it had in memory.
        context.err << "hexfront sim: progress cannot be saved in '"
                    << PrintableUtf8(context.dataDir.value_or("")) << "': "
                    << (outcome.saveProblem.empty() ? std::to_string(outcome.failedSaves) +
                                                             " writes failed before the last one worked"
                                                       : outcome.saveProblem)
                    << '\n';
        if (!outcome.saveProblem.empty()) return kExitNotSaved;
    }
    return outcome.result == "won" || outcome.result == "lost" ? kExitOk : kExitFailed;
}

}  // namespace hexfront::cli
