// GoldenCommand: `hexfront golden check|print|write FILE` plays the table of fixed games (see
// GoldenTable.h) and compares, prints or rewrites it.
//
// check fails naming every line whose game now ends otherwise, and what the table no longer
// covers; print writes the table as the games play now to the output; write puts that in the file.
// Every build runs the same table, so the same command shows that builds agree.
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/GoldenTable.h"
#include "platform/SmallFile.h"
#include "platform/Utf8.h"

namespace hexfront::cli {

namespace {

constexpr const char* kUsage = "usage: hexfront golden check|print|write FILE";
constexpr std::size_t kMaxTableBytes = std::size_t{1} << 20;
constexpr const char* kRenewHint =
    "If the change to play is meant, renew the table with\n"
    "  ./run golden --write        (or: hexfront golden write FILE)\n"
    "and say in the commit which games changed and why.";

std::string GameName(const GoldenGame& game) {
    std::string name = "level " + std::to_string(game.level) + " " + ToString(game.policy) + " seed " +
                       std::to_string(game.seed);
    if (!game.choose.empty()) {
        name += " choose ";
        for (std::size_t i = 0; i < game.choose.size(); ++i)
            name += (i ? "," : "") + std::to_string(game.choose[i]);
    }
    return name;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int RunGoldenCommand(CommandContext& context, std::span<const std::string> args) {
    if (args.size() != 2 || (args[0] != "check" && args[0] != "print" && args[0] != "write")) {
        context.err << "hexfront golden: " << (args.empty() ? "needs a mode and a file" : "unexpected arguments")
                    << '\n' << kUsage << '\n';
        return kExitUsage;
    }
    const std::string& mode = args[0];
    const std::string& file = args[1];
    std::string text, problem;
    // A table is a few kilobytes; only a regular file is read, so a FIFO or a device never hangs.
    if (!ReadSmallFile(file, kMaxTableBytes, text, problem)) {
        context.err << "hexfront golden: '" << PrintableUtf8(file) << "' " << problem << '\n';
        return kExitUsage;
    }
    const std::optional<GoldenTable> table = ReadGoldenTable(text, file, problem);
    if (!table) {
        context.err << "hexfront golden: " << PrintableUtf8(problem) << '\n';
        return kExitUsage;
    }

    GameSetup base;
    if (context.assetsDir) base.assetsDir = *context.assetsDir;
    std::vector<GoldenPlay> plays;
    int changed = 0;
    int games = 0;
    for (const std::optional<GoldenGame>& game : table->games) {
        if (!game) continue;
        ++games;
        plays.push_back(PlayGolden(*game, base));
        const GoldenPlay& play = plays.back();
        if (!play.problem.empty()) {
            context.err << file << ':' << game->lineNumber << ": " << GameName(*game)
                        << " cannot be played: " << play.problem << '\n';
            return kExitFailed;
        }
        if (mode == "check" && play.end != game->end) {
            ++changed;
            context.err << file << ':' << game->lineNumber << ": " << GameName(*game) << ": play changed\n"
                        << "  table: " << DescribeGoldenEnd(game->end) << '\n'
                        << "  now:   " << DescribeGoldenEnd(play.end) << '\n';
        }
    }
    const std::vector<std::string> missing = MissingGoldenFeatures(plays);
    std::string uncovered;
    for (const std::string& m : missing) uncovered += (uncovered.empty() ? "" : ", ") + m;

    if (mode == "print") {
        context.out << RenewGoldenTable(*table, plays);
    } else if (mode == "write") {
        if (!WriteFile(file, RenewGoldenTable(*table, plays))) {
            context.err << "hexfront golden: writing '" << file << "' failed\n";
            return kExitFailed;
        }
        context.out << "hexfront golden: wrote " << games << " games to " << file << '\n';
    }
    if (!missing.empty()) {
        context.err << "hexfront golden: " << file << " no longer covers: " << uncovered
                    << "\nchoose games that do (the note after each game says what it went through)\n";
    }
    if (changed > 0) {
        context.err << "hexfront golden: " << changed << " of " << games << " games in " << file
                    << " no longer play as the table says.\n" << kRenewHint << '\n';
        return kExitFailed;
    }
    if (!missing.empty()) return kExitFailed;
    if (mode == "check")
        context.out << "hexfront golden: " << games << " games play as " << file << " says\n";
    return kExitOk;
}

}  // namespace hexfront::cli
