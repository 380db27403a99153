// CommandTable: the list of subcommands. A new subcommand declares its run function here and adds
// one row to the table.
#include <array>

#include "app/cli/Command.h"

namespace hexfront::cli {

int RunValidateCommand(CommandContext& context, std::span<const std::string> args);
int RunPlayCommand(CommandContext& context, std::span<const std::string> args);
int RunSimCommand(CommandContext& context, std::span<const std::string> args);
int RunShowCommand(CommandContext& context, std::span<const std::string> args);
int RunGoldenCommand(CommandContext& context, std::span<const std::string> args);

namespace {

constexpr std::array kCommands{
    Command{"validate", "[FILE...]",
            "check level texts (no files: every shipped level) and print every problem",
            &RunValidateCommand},
    Command{"play", "[--level N]", "play a level headless with the searching player and print the result",
            &RunPlayCommand},
    Command{"sim",
            "[--level N | --layout FILE] [--policy first|last|random|greedy|best] [--choose P1,P2,...] "
            "[--seed S] [--trace FILE]",
            "play one level headless and print the result as one JSON line", &RunSimCommand},
    Command{"show", "[--level N]",
            "print the stages, red crowds and special tiles of the level played next (or level N)",
            &RunShowCommand},
    Command{"golden", "check|print|write FILE",
            "play a table of fixed games and check it, print it as they play now, or rewrite it",
            &RunGoldenCommand},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

}  // namespace hexfront::cli
