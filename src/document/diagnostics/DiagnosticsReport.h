#pragma once

// The plain-text diagnostics report that support requests carry on the clipboard, and the mail link
// that opens a message to the support address.

#include <map>
#include <string>
#include <string_view>

namespace quorlane::diagnostics {

inline constexpr std::string_view kSupportEmailAddress = "support@quorlane.app";

// The newest crash report of the crash-report store.
struct LastCrashSummary {
    bool present = false;
    std::string time_text;      // local time "%Y-%m-%d %H:%M", or "unknown"
    std::string crash_version;  // program version recorded with the report
    bool sent = false;
    std::string server_id;  // identifier the crash server returned
    std::string dump_path;  // local dump file of a report not sent
};

// What the application gathers for one report; texts are UTF-8.
struct DiagnosticsSnapshot {
    std::string version;
    std::string build_channel;  // "Release", "Beta" or "Release candidate"
    std::string os;
    std::string gpu_renderer;
    std::string gpu_vendor;
    std::string gl_version;
    int window_width = 0;
    int window_height = 0;
    int monitor_width = 0;
    int monitor_height = 0;
    float monitor_scale = 0.0f;
    float framebuffer_scale = 0.0f;
    float ui_scale = 0.0f;
    bool float_precision = false;  // the evaluator runs in 32-bit float
    std::string working_space;     // display name, such as "ACEScg"
    int node_count = 0;
    int connection_count = 0;
    std::map<std::string, int> node_type_counts;  // by display name, ascending byte order
    LastCrashSummary last_crash;
    std::string log_text;  // recent session log lines; may be empty
};

// The report: a title, then the sections App, System, Display, Document, Graph, Crash and Log, each
// after an empty line and a "## " header; lines end in a single line feed, the log is kept as given.
std::string write_diagnostics_report(const DiagnosticsSnapshot& snapshot);

// "Last crash: none", or the report's time and version and whether and under which id it was sent
// or where its dump lies; no final line feed.
std::string last_crash_line(const LastCrashSummary& crash);

// "mailto:" + the support address + "?subject=" + the percent-encoded "Quorlane <version> support".
std::string make_support_mail_link(std::string_view version);

// The text, or "unknown" when it is empty.
std::string text_or_unknown(std::string_view text);
// "<width> x <height>" when both are positive, else "unknown".
std::string size_text(int width, int height);
// The scale with two decimals ("1.50") when positive, else "unknown".
std::string scale_text(float scale);

}  // namespace quorlane::diagnostics
