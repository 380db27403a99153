// Tool: picks the subcommand from the command line, takes the shared options off it and runs it.
//
// Shared options may stand before or after the subcommand name; "--" ends option parsing, so a
// file named like an option can still be given.
#include <iostream>
#include <ostream>

#include "app/cli/Command.h"

namespace hexfront::cli {
namespace {

void PrintUsage(std::ostream& os) {
    os << "usage: hexfront [--data-dir DIR] [--assets DIR] COMMAND [ARGS...]\n\ncommands:\n";
    for (const Command& c : Commands())
        os << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
}

// Takes "--name VALUE" or "--name=VALUE" at args[i]; false when args[i] is not this option.
bool TakeOption(std::span<const std::string> args, std::size_t& i, std::string_view name,
                std::optional<std::string>& value, std::string& problem) {
    const std::string& a = args[i];
    if (a == name) {
        if (i + 1 >= args.size()) {
            problem = std::string(name) + " needs a folder after it";
            return true;
        }
        value = args[++i];
        return true;
    }
    if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
        value = a.substr(name.size() + 1);
        if (value->empty()) problem = std::string(name) + " needs a folder after '='";
        return true;
    }
    return false;
}

}  // namespace

int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandContext context{std::nullopt, std::nullopt, out, err};
    std::vector<std::string> rest;
    std::string problem;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!optionsEnded && args[i] == "--") {
            optionsEnded = true;
            rest.push_back(args[i]);
            continue;
        }
        if (!optionsEnded && (TakeOption(args, i, "--data-dir", context.dataDir, problem) ||
                              TakeOption(args, i, "--assets", context.assetsDir, problem))) {
            if (!problem.empty()) {
                err << "hexfront: " << problem << '\n';
                return kExitUsage;
            }
            continue;
        }
        rest.push_back(args[i]);
    }

    if (rest.empty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    if (rest[0] == "help" || rest[0] == "--help" || rest[0] == "-h") {
        PrintUsage(out);
        return kExitOk;
    }
    for (const Command& c : Commands()) {
        if (rest[0] != c.name) continue;
        std::vector<std::string> commandArgs(rest.begin() + 1, rest.end());
        return c.run(context, commandArgs);
    }
    err << "hexfront: unknown command '" << rest[0] << "'\n";
    PrintUsage(err);
    return kExitUsage;
}

}  // namespace hexfront::cli
