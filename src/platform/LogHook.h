#pragma once

#include <string_view>

namespace quorlane::platform {

enum class LogLevel { info = 0, warn = 1, error = 2 };

// The platform layer sits below the session log; the log installs itself here at start-up.
// `line` is the tagged text without time stamp or level prefix, e.g. "[UPDATE] ...".
using LogSink = void (*)(LogLevel level, std::string_view line);

void set_log_sink(LogSink sink);
// Forwards to the installed sink; does nothing when none is installed.
void log_line(LogLevel level, std::string_view line);

}  // namespace quorlane::platform
