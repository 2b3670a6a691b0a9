#pragma once

// Looks into the session log's ring of recent lines.

#include <algorithm>
#include <string>
#include <string_view>

#include "core/base/SessionLog.h"

namespace quorlane::test {

// Session-log lines (of the recent ring) whose text after the "[%H:%M:%S] " stamp equals `text`.
inline int count_log_lines(std::string_view text) {
    const auto lines = session_log().recent_lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        constexpr std::size_t kStamp = 11;
        return line.size() >= kStamp && std::string_view(line).substr(kStamp) == text;
    }));
}

// Session-log lines containing `fragment`.
inline int count_log_lines_containing(std::string_view fragment) {
    const auto lines = session_log().recent_lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

}  // namespace quorlane::test
