// Command: one subcommand of the hexfront tool, and what every subcommand is handed.
//
// Each subcommand lives in its own file and is listed once in CommandTable.cpp, so a new one is
// one new file and one line in the table. Exit codes: 0 done, 1 the job failed, 2 bad usage or
// bad input, 3 the job was done but its progress could not be saved.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hexfront::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNotSaved = 3;

// Options shared by every subcommand, taken off the command line before the subcommand runs.
struct CommandContext {
    std::optional<std::string> dataDir;    // --data-dir: where the store and event log live
    std::optional<std::string> assetsDir;  // --assets: the shipped level texts and other files
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    std::string_view name;
    std::string_view usage;    // arguments after the name, e.g. "[FILE...]"
    std::string_view summary;  // one line for the help
    std::string_view details;  // what `hexfront NAME --help` adds: the options, the exit codes
    int (*run)(CommandContext& context, std::span<const std::string> args);
};

// Every subcommand, in the order the help lists them.
std::span<const Command> Commands();

// Runs the tool on argv-style arguments (without the program name).
int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace hexfront::cli
