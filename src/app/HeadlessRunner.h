#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

namespace quorlane {

using CliHandler = int (*)(int argc, char** argv);

struct CliSubcommand {
    std::string_view name;
    CliHandler handler;
    int32_t group;  // 0 run, 1 query, 2 server, 3 help
    bool available;
    std::string_view description;  // empty for the help aliases
};

// The subcommand table, in table order.
std::span<const CliSubcommand> cli_subcommands();

// Runs the subcommand named by argv[1]; returns the exit code (3 for a missing or unknown one).
int HeadlessRunner(int argc, char** argv);

namespace cli {

int cmd_version(int argc, char** argv);
int cmd_help(int argc, char** argv);

// Usage text for a table (exposed so the listing rules can be checked on other tables).
void write_usage(std::ostream& out, std::span<const CliSubcommand> table);

}  // namespace cli
}  // namespace quorlane
