#include "document/diagnostics/DiagnosticsReport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quorlane::diagnostics {
namespace {

DiagnosticsSnapshot full_snapshot() {
    DiagnosticsSnapshot s;
    s.version = "1.7.4";
    s.build_channel = "Release";
    s.os = "Debian GNU/Linux 12";
    s.gpu_renderer = "Mesa Intel(R) UHD Graphics";
    s.gpu_vendor = "Intel";
    s.gl_version = "4.6 (Core Profile) Mesa 22.3.6";
    s.window_width = 1920;
    s.window_height = 1017;
    s.monitor_width = 2560;
    s.monitor_height = 1440;
    s.monitor_scale = 1.25f;
    s.framebuffer_scale = 1.0f;
    s.ui_scale = 1.5f;
    s.float_precision = true;
    s.working_space = "ACEScg";
    s.node_count = 5;
    s.connection_count = 4;
    s.node_type_counts = {{"Image In", 2}, {"Blur", 1}, {"Export Image", 2}};
    s.last_crash.present = true;
    s.last_crash.time_text = "2026-12-16 12:20";
    s.last_crash.crash_version = "1.7.3";
    s.last_crash.sent = true;
    s.last_crash.server_id = "a1b2c3";
    s.log_text = "[STARTUP] ready\n[APP] frame\n";
    return s;
}

TEST(DiagnosticsReport, FullReportListsEverySectionInOrder) {
    const std::string expected =
        "Quorlane Diagnostics\n"
        "\n"
        "## App\n"
        "Version: 1.7.4\n"
        "Build: Release\n"
        "\n"
        "## System\n"
        "OS: Debian GNU/Linux 12\n"
        "GPU: Mesa Intel(R) UHD Graphics (Intel)\n"
        "Driver: OpenGL 4.6 (Core Profile) Mesa 22.3.6\n"
        "\n"
        "## Display\n"
        "Window: 1920 x 1017\n"
        "Monitor: 2560 x 1440, scale 1.25\n"
        "Framebuffer scale: 1.00\n"
        "UI scale: 1.50\n"
        "\n"
        "## Document\n"
        "Precision: 32-bit float\n"
        "Working space: ACEScg\n"
        "\n"
        "## Graph\n"
        "Nodes: 5, connections: 4\n"
        "Blur: 1\n"
        "Export Image: 2\n"
        "Image In: 2\n"
        "\n"
        "## Crash\n"
        "Last crash: 2026-12-16 12:20 (1.7.3), sent as a1b2c3\n"
        "\n"
        "## Log\n"
        "[STARTUP] ready\n"
        "[APP] frame\n";
    EXPECT_EQ(write_diagnostics_report(full_snapshot()), expected);
}

TEST(DiagnosticsReport, EmptySnapshotPrintsUnknownsZeroCountsAndAnEmptyLog) {
    const std::string expected =
        "Quorlane Diagnostics\n"
        "\n"
        "## App\n"
        "Version: unknown\n"
        "Build: unknown\n"
        "\n"
        "## System\n"
        "OS: unknown\n"
        "GPU: unknown\n"
        "Driver: unknown\n"
        "\n"
        "## Display\n"
        "Window: unknown\n"
        "Monitor: unknown, scale unknown\n"
        "Framebuffer scale: unknown\n"
        "UI scale: unknown\n"
        "\n"
        "## Document\n"
        "Precision: 8-bit\n"
        "Working space: unknown\n"
        "\n"
        "## Graph\n"
        "Nodes: 0, connections: 0\n"
        "\n"
        "## Crash\n"
        "Last crash: none\n"
        "\n"
        "## Log\n"
        "(empty)\n";
    EXPECT_EQ(write_diagnostics_report(DiagnosticsSnapshot{}), expected);
}

TEST(DiagnosticsReport, LogTextIsKeptAsGivenWithoutAFinalLineFeed) {
    DiagnosticsSnapshot s = full_snapshot();
    s.log_text = "one\r\ntwo";
    const std::string report = write_diagnostics_report(s);
    const std::string tail = "\n## Log\none\r\ntwo";
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST(DiagnosticsReport, NodeTypesAreListedInByteOrderOfTheirNames) {
    DiagnosticsSnapshot s;
    s.node_type_counts = {{"blur", 1},
                          {"\xC3\x89"
                           "bauche",
                           2},
                          {"Blur", 3},
                          {"Zoom", 4}};
    const std::string report = write_diagnostics_report(s);
    const std::string expected =
        "Nodes: 0, connections: 0\nBlur: 3\nZoom: 4\nblur: 1\n\xC3\x89"
        "bauche: 2\n\n## Crash";
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

TEST(DiagnosticsReport, SystemLinesNameWhatIsKnown) {
    struct Case {
        const char* renderer;
        const char* vendor;
        const char* gl_version;
        const char* expected;
    };
    const Case cases[] = {
        {"Radeon", "AMD", "4.6", "GPU: Radeon (AMD)\nDriver: OpenGL 4.6\n"},
        {"Radeon", "", "4.6", "GPU: Radeon\nDriver: OpenGL 4.6\n"},
        {"", "AMD", "", "GPU: unknown (AMD)\nDriver: unknown\n"},
    };
    for (const Case& c : cases) {
        DiagnosticsSnapshot s;
        s.gpu_renderer = c.renderer;
        s.gpu_vendor = c.vendor;
        s.gl_version = c.gl_version;
        EXPECT_NE(write_diagnostics_report(s).find(std::string("\nOS: unknown\n") + c.expected), std::string::npos)
            << c.expected;
    }
}

TEST(DiagnosticsReport, DisplayLinesFallBackToUnknownPerValue) {
    DiagnosticsSnapshot s;
    s.window_width = -4;
    s.window_height = 600;
    s.monitor_width = 1280;
    s.monitor_height = 720;
    s.monitor_scale = 0.0f;
    s.framebuffer_scale = 2.0f;
    s.ui_scale = -1.0f;
    EXPECT_NE(write_diagnostics_report(s).find("## Display\n"
                                               "Window: unknown\n"
                                               "Monitor: 1280 x 720, scale unknown\n"
                                               "Framebuffer scale: 2.00\n"
                                               "UI scale: unknown\n"),
              std::string::npos);
}

TEST(DiagnosticsReport, FormattingHelpers) {
    EXPECT_EQ(text_or_unknown(""), "unknown");
    EXPECT_EQ(text_or_unknown("ACEScg"), "ACEScg");

    struct SizeCase {
        int width;
        int height;
        const char* expected;
    };
    const SizeCase sizes[] = {
        {800, 600, "800 x 600"}, {1, 1, "1 x 1"},      {0, 600, "unknown"},
        {800, 0, "unknown"},     {-1, 600, "unknown"}, {800, -600, "unknown"},
    };
    for (const SizeCase& c : sizes) {
        EXPECT_EQ(size_text(c.width, c.height), c.expected) << c.width << " " << c.height;
    }

    struct ScaleCase {
        float scale;
        const char* expected;
    };
    const ScaleCase scales[] = {
        {1.5f, "1.50"},       {1.0f, "1.00"},     {0.125f, "0.12"},  // exactly halfway: rounds to even, as printf does
        {2.675f, "2.67"},                                            // the float lies just below 2.675
        {1234.5f, "1234.50"}, {0.001f, "0.00"},   {0.0f, "unknown"},
        {-0.0f, "unknown"},   {-1.5f, "unknown"}, {std::numeric_limits<float>::quiet_NaN(), "unknown"},
    };
    for (const ScaleCase& c : scales) {
        EXPECT_EQ(scale_text(c.scale), c.expected) << c.scale;
    }
}

TEST(DiagnosticsReport, LastCrashLineSaysWhetherTheReportWasSent) {
    struct Case {
        const char* what;
        bool present;
        const char* time_text;
        const char* crash_version;
        bool sent;
        const char* server_id;
        const char* dump_path;
        const char* expected;
    };
    const Case cases[] = {
        {"no report", false, "", "", false, "", "", "Last crash: none"},
        {"absent report ignores its fields", false, "2026-01-02 03:04", "1.7.4", true, "srv-9", "", "Last crash: none"},
        {"sent", true, "2026-01-02 03:04", "1.7.4", true, "srv-9", "",
         "Last crash: 2026-01-02 03:04 (1.7.4), sent as srv-9"},
        {"not sent", true, "2026-01-02 03:04", "1.7.4", false, "", "/home/u/crashes/a.dmp",
         "Last crash: 2026-01-02 03:04 (1.7.4), not sent, /home/u/crashes/a.dmp"},
        {"sent without id", true, "unknown", "", true, "", "/kept.dmp",
         "Last crash: unknown (unknown), sent as unknown"},
        {"not sent without dump", true, "", "", false, "srv-9", "", "Last crash: unknown (unknown), not sent, unknown"},
    };
    for (const Case& c : cases) {
        LastCrashSummary crash;
        crash.present = c.present;
        crash.time_text = c.time_text;
        crash.crash_version = c.crash_version;
        crash.sent = c.sent;
        crash.server_id = c.server_id;
        crash.dump_path = c.dump_path;
        EXPECT_EQ(last_crash_line(crash), c.expected) << c.what;
    }
}

TEST(DiagnosticsReport, MailLinkPercentEncodesTheSubject) {
    struct Case {
        const char* version;
        const char* subject;
    };
    const Case cases[] = {
        {"1.7.4", "Quorlane%201.7.4%20support"},
        {"1.8.0-rc.1", "Quorlane%201.8.0-rc.1%20support"},
        {"a_b~c", "Quorlane%20a_b~c%20support"},
        {"1+2/3?&=#%", "Quorlane%201%2B2%2F3%3F%26%3D%23%25%20support"},
        {"\xC3\xA9\x7F", "Quorlane%20%C3%A9%7F%20support"},
        {"", "Quorlane%20%20support"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(make_support_mail_link(c.version),
                  "mailto:" + std::string(kSupportEmailAddress) + "?subject=" + c.subject)
            << c.version;
    }
}

}  // namespace
}  // namespace quorlane::diagnostics
