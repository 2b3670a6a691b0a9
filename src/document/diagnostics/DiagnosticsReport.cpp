#include "document/diagnostics/DiagnosticsReport.h"

#include <array>
#include <charconv>

namespace quorlane::diagnostics {
namespace {

void add_line(std::string& out, std::string_view line) {
    out += line;
    out += '\n';
}

void add_section(std::string& out, std::string_view name) {
    out += '\n';
    out += "## ";
    add_line(out, name);
}

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string percent_encode(std::string_view text) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string text_or_unknown(std::string_view text) {
    return text.empty() ? std::string("unknown") : std::string(text);
}

std::string size_text(int width, int height) {
    if (width <= 0 || height <= 0) {
        return "unknown";
    }
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string scale_text(float scale) {
    if (!(scale > 0.0f)) {
        return "unknown";
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(scale),
                                      std::chars_format::fixed, 2);
    return std::string(buffer.data(), result.ptr);
}

std::string last_crash_line(const LastCrashSummary& crash) {
    if (!crash.present) {
        return "Last crash: none";
    }
    std::string line =
        "Last crash: " + text_or_unknown(crash.time_text) + " (" + text_or_unknown(crash.crash_version) + "), ";
    if (crash.sent) {
        line += "sent as " + text_or_unknown(crash.server_id);
    } else {
        line += "not sent, " + text_or_unknown(crash.dump_path);
    }
    return line;
}

std::string write_diagnostics_report(const DiagnosticsSnapshot& snapshot) {
    std::string out;
    add_line(out, "Quorlane Diagnostics");

    add_section(out, "App");
    add_line(out, "Version: " + text_or_unknown(snapshot.version));
    add_line(out, "Build: " + text_or_unknown(snapshot.build_channel));

    add_section(out, "System");
    add_line(out, "OS: " + text_or_unknown(snapshot.os));
    std::string gpu = "GPU: " + text_or_unknown(snapshot.gpu_renderer);
    if (!snapshot.gpu_vendor.empty()) {
        gpu += " (" + snapshot.gpu_vendor + ")";
    }
    add_line(out, gpu);
    add_line(out,
             "Driver: " + (snapshot.gl_version.empty() ? std::string("unknown") : "OpenGL " + snapshot.gl_version));

    add_section(out, "Display");
    add_line(out, "Window: " + size_text(snapshot.window_width, snapshot.window_height));
    add_line(out, "Monitor: " + size_text(snapshot.monitor_width, snapshot.monitor_height) + ", scale " +
                      scale_text(snapshot.monitor_scale));
    add_line(out, "Framebuffer scale: " + scale_text(snapshot.framebuffer_scale));
    add_line(out, "UI scale: " + scale_text(snapshot.ui_scale));

    add_section(out, "Document");
    add_line(out, std::string("Precision: ") + (snapshot.float_precision ? "32-bit float" : "8-bit"));
    add_line(out, "Working space: " + text_or_unknown(snapshot.working_space));

    add_section(out, "Graph");
    add_line(out, "Nodes: " + std::to_string(snapshot.node_count) +
                      ", connections: " + std::to_string(snapshot.connection_count));
    for (const auto& [name, count] : snapshot.node_type_counts) {
        add_line(out, name + ": " + std::to_string(count));
    }

    add_section(out, "Crash");
    add_line(out, last_crash_line(snapshot.last_crash));

    add_section(out, "Log");
    if (snapshot.log_text.empty()) {
        add_line(out, "(empty)");
    } else {
        out += snapshot.log_text;
    }
    return out;
}

std::string make_support_mail_link(std::string_view version) {
    const std::string subject = "Quorlane " + std::string(version) + " support";
    return "mailto:" + std::string(kSupportEmailAddress) + "?subject=" + percent_encode(subject);
}

}  // namespace quorlane::diagnostics
