// CommandTable: the list of subcommands. A new subcommand declares its run function here and adds
// one row to the table.
#include <array>

#include "app/cli/Command.h"

namespace hexfront::cli {

// These functions are defined in the subcommands' own files and have no shared header, so their
// declarations stand outside the unnamed namespace below: inside it they would name separate
// functions of this file, and the table's pointers would find no definition when linking. Each
// must keep the exact signature of Command::run, since the rows store plain function pointers. The
// returned int is one of the kExit codes of Command.h.
int RunValidateCommand(CommandContext& context, std::span<const std::string> args);
int RunPlayCommand(CommandContext& context, std::span<const std::string> args);
int RunSimCommand(CommandContext& context, std::span<const std::string> args);
int RunShowCommand(CommandContext& context, std::span<const std::string> args);
// Takes exactly a mode and a file, and reads and parses the file in every mode. Even `write`
// therefore needs a valid table to start from, because the new text is built from the old one's
// lines and games. Only `check` compares ends, but all three modes return 1 when the games leave a
// required feature uncovered; with `write` the file has been rewritten by then.
int RunGoldenCommand(CommandContext& context, std::span<const std::string> args);
int RunSweepCommand(CommandContext& context, std::span<const std::string> args);
// Plays the games of all policies first and then searches and prints level by level, so no result
// appears on the output before the last of those games is done. Levels 1-14 with four policies and
// 20 seeds make 14 * 4 * 20 = 1120 games, plus 14 searches. Its option parser refuses `best` as a
// policy, as the search covers that line anyway.
int RunBalanceCommand(CommandContext& context, std::span<const std::string> args);
int RunSoakCommand(CommandContext& context, std::span<const std::string> args);

namespace {

// The row order is the order of the help. Fields are given by position: name, usage, summary,
// details, run. Writing Command{...} in each row lets std::array deduce both its element type and
// its length, so a new row needs no count changed. The help texts are plain literals, not built
// from the option code: a default such as balance's 20 seeds or tolerance of 10 also stands in
// BalanceOptions, and its usage line in that command's kUsage, so a change to one must be made in
// the others too. The last line of details carries no newline.
constexpr std::array kCommands{
    Command{"validate", "[FILE...]",
            "check level texts (no files: every shipped level) and print every problem",
            "Each problem is printed as FILE: PATH: what is wrong. Exit 0 when every text is\n"
            "valid, 2 otherwise.",
            &RunValidateCommand},
    Command{"play", "[--level N]", "play a level headless with the searching player and print the result",
            "  --level N        the level number to play (default 1)\n"
            "Prints the same line as `hexfront sim --policy best`.",
            &RunPlayCommand},
    Command{"sim",
            "[--level N | --layout FILE] [--policy first|last|random|greedy|best] [--choose P1,P2,...] "
            "[--seed S] [--trace FILE] | --replay FILE|- [--trace FILE]",
            "play one level headless, or a game recorded in the browser or the window, and print the result "
            "as one JSON line",
            "  --level N        the level number (default 1); its layout is the one the game plays\n"
            "  --layout FILE    play this level text in place of the level's own\n"
            "  --policy P       how the player picks among the raised tiles (default first):\n"
            "                   first, last, random, greedy or best (a search)\n"
            "  --choose P1,...  tile positions tapped first, in order (38 is the red base)\n"
            "  --seed S         the seed of the game's generator (default 0)\n"
            "  --trace FILE     write every event of the level to FILE\n"
            "  --replay FILE    play a game recorded in the browser or the desktop window again\n"
            "                   (- reads it from standard input); it takes none of the options\n"
            "                   above but --trace, and prints the level it was playing\n"
            "Exit 0 when the level is won or lost, 1 when it never ends or cannot be built, 2 for\n"
            "bad arguments. A replay exits 0 when it reaches what the recorded game reached, 1 when\n"
            "the game ends otherwise, 2 when it is cut short, not JSON, of another format or level\n"
            "texts, or the game does not follow it.",
            &RunSimCommand},
    Command{"sweep",
            "[--levels A-B] [--policies P1,P2,...] [--seeds N] [--jobs N]",
            "play many levels headless with many policies and seeds, one JSON line per game",
            "  --levels A-B     the level numbers to play, A to B or just A (default 1-30)\n"
            "  --policies P,... first, last, random, greedy, best (default first,last,greedy,random)\n"
            "  --seeds N        the random policy plays seeds 1 to N; the others play seed 0\n"
            "                   (default 20)\n"
            "  --jobs N         games played at once (default: one per hardware thread)\n"
            "Each line is the `hexfront sim` line with the policy and seed, and with each stage's\n"
            "battles and base wins. Exit 0 when every game ends, 1 when one does not (each such\n"
            "game is named on stderr), 2 for bad arguments.",
            &RunSweepCommand},
    Command{"balance",
            "[--levels A-B] [--policies P1,P2,...] [--seeds N] [--json] [--chart FILE.svg] [--check] "
            "[--tolerance P] [--jobs N]",
            "play levels with every policy, search their best lines and tell how they balance",
            "  --levels A-B     the level numbers, A to B or just A (default 1-14, the shipped layouts)\n"
            "  --policies P,... the policies played, of first, last, greedy and random (default all)\n"
            "  --seeds N        each policy plays seeds 1 to N (default 20); the best line is\n"
            "                   searched at seed 0, where the game starts\n"
            "  --json           one JSON object per level instead of the text\n"
            "  --chart FILE     draw win rates, peak crowds and best lines against the level as SVG\n"
            "  --check          fail when a level leaves the curve the layouts are designed to\n"
            "  --tolerance P    points around random play's target win rate that --check allows\n"
            "                   (default 10)\n"
            "  --jobs N         games played at once (default: one per hardware thread)\n"
            "Exit 0 when every game ends (and, with --check, every level keeps to the curve), 1\n"
            "otherwise, 2 for bad arguments.",
            &RunBalanceCommand},
    Command{"show", "[--level N]",
            "print the stages, red crowds and special tiles of the level played next (or level N)",
            "  --level N        show level N instead of the one the stored progress plays next",
            &RunShowCommand},
    Command{"golden", "check|print|write FILE",
            "play a table of fixed games and check it, print it as they play now, or rewrite it",
            "  check FILE       play every game of the table and name each one that now ends otherwise\n"
            "  print FILE       print the table as its games play now\n"
            "  write FILE       rewrite the table with how its games play now\n"
            "Exit 0 when the table holds, 1 when a game ends otherwise, 2 for bad arguments.",
            &RunGoldenCommand},
    Command{"soak", "[--levels N] [--every K] [--seed S]",
            "play many levels in one game with random taps and watch memory and frame cost",
            "  --levels N       levels to play, as a player who never closes the game (default 1000)\n"
            "  --every K        print the memory, scene size and frame cost every K levels (100)\n"
            "  --seed S         the seed of the game's generator (default 0)\n"
            "Exit 0 when every level ended and memory stayed flat once the scene stopped growing,\n"
            "1 otherwise, 2 for bad arguments.",
            &RunSoakCommand},
};

}  // namespace

// The span points straight into kCommands, which lives as long as the program, as do the literals
// its string views refer to. Callers may keep the span or a row's address, and cannot change the
// table through it.
std::span<const Command> Commands() { return kCommands; }

}  // namespace hexfront::cli
