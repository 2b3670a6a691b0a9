#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorlane::platform {

// The process's own arguments as the kernel holds them (/proc/self/cmdline), UTF-8 as given.
std::vector<std::string> command_line_arguments();

// The argument at `index`; empty when the index is outside 0..argc-1 or beyond the process's arguments.
std::string command_line_argument(int argc, int index);

// True when the arguments joined by single blanks contain `text` (case-sensitive), e.g. "/AUTOUPDATE".
bool command_line_contains(std::string_view text);

}  // namespace quorlane::platform
