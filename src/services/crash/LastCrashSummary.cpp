#include "services/crash/LastCrashSummary.h"

#include <string>

#include "core/base/TimeFormat.h"

namespace quorlane::crash {

diagnostics::LastCrashSummary last_crash_summary(const std::optional<NewestCrashReport>& newest) {
    diagnostics::LastCrashSummary summary;
    if (!newest) {
        return summary;
    }
    summary.present = true;
    const auto seconds = std::chrono::floor<std::chrono::seconds>(newest->created).time_since_epoch().count();
    summary.time_text = format_local_time(seconds, "%Y-%m-%d %H:%M");
    if (summary.time_text.empty()) {
        summary.time_text = "unknown";
    }
    summary.crash_version = newest->version;
    summary.sent = newest->sent;
    summary.server_id = newest->server_id;
    const std::u8string dump = newest->dump.u8string();
    summary.dump_path.assign(dump.begin(), dump.end());
    return summary;
}

}  // namespace quorlane::crash
