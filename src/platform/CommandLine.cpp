#include "platform/CommandLine.h"

#include <fstream>
#include <iterator>

namespace quorlane::platform {

std::vector<std::string> command_line_arguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        arguments.emplace_back(raw, start, end - start);
        start = end + 1;
    }
    return arguments;
}

std::string command_line_argument(int argc, int index) {
    if (index < 0 || index >= argc) return {};
    auto arguments = command_line_arguments();
    if (static_cast<std::size_t>(index) >= arguments.size()) return {};
    return std::move(arguments[static_cast<std::size_t>(index)]);
}

bool command_line_contains(std::string_view text) {
    const auto arguments = command_line_arguments();
    std::string joined;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) joined += ' ';
        joined += arguments[i];
    }
    return joined.find(text) != std::string::npos;
}

}  // namespace quorlane::platform
