#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quorlane {
namespace {

struct Captured {
    int code;
    std::string out;
    std::string err;
};

Captured run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = HeadlessRunner(static_cast<int>(argv.size()), argv.data());
    Captured c{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return c;
}

TEST(HeadlessRunner, VersionPrintsFiveLines) {
    const Captured c = run({"quorlane", "version"});
    EXPECT_EQ(c.code, 0);
    EXPECT_EQ(c.out, "quorlane 1.7.4\nversion: 1.7.4\nmajor: 1\nminor: 7\npatch: 4\n");
    EXPECT_EQ(c.err, "");
}

TEST(HeadlessRunner, HelpWordsPrintTheSameUsage) {
    const std::string expected =
        "Quorlane 1.7.4: node-based image-editor CLI\n\nUsage:\n"
        "  quorlane.exe [path/to/graph.quor]    Launch the GUI (Windows)\n"
        "  quorlane-cli.exe <subcommand> [...]  Headless invocation (Windows)\n"
        "  quorlane <subcommand> [...]          Headless invocation (macOS / Linux)\n"
        "\nQuery subcommands (read-only):\n"
        "  version         Print the Quorlane version.\n"
        "\nOther:\n  help, --help, -h    Show this message.\n";
    for (const char* word : {"help", "--help", "-h"}) {
        const Captured c = run({"quorlane", word});
        EXPECT_EQ(c.code, 0) << word;
        EXPECT_EQ(c.out, expected) << word;
    }
}

TEST(HeadlessRunner, PlaceholdersAndUnknownWordsExitThree) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"quorlane", "run"}, "quorlane run: recognized but body lands in P45-02.\n"},
        {{"quorlane", "info"}, "quorlane info: recognized but body lands in P45-04.\n"},
        {{"quorlane", "list-exports"}, "quorlane list-exports: recognized but body lands in P45-04.\n"},
        {{"quorlane", "validate", "x.quor"}, "quorlane validate: recognized but body lands in P45-04.\n"},
        {{"quorlane", "mcp"}, "quorlane mcp: recognized but body lands in P46-04.\n"},
        {{"quorlane", "Version"}, "quorlane: unknown subcommand 'Version'. Run `quorlane help` for usage.\n"},
        {{"quorlane"}, "quorlane: HeadlessRunner invoked without a subcommand. Run `quorlane help` for usage.\n"},
    };
    for (const Case& c : cases) {
        const Captured got = run(c.args);
        EXPECT_EQ(got.code, 3);
        EXPECT_EQ(got.err, c.err);
        EXPECT_EQ(got.out, "");
    }
}

TEST(HeadlessRunner, UsageListsAvailableRowsUnderOneTitleAndCutsLongNames) {
    auto noop = [](int, char**) { return 0; };
    const CliSubcommand table[] = {
        {"run", noop, 0, true, "Run it."},
        {"a-very-long-subcommand-name", noop, 0, true, "Long."},
        {"serve", noop, 2, false, "Hidden."},
        {"info", noop, 1, true, "Info."},
    };
    std::ostringstream out;
    cli::write_usage(out, table);
    const std::string text = out.str();
    EXPECT_NE(text.find("\nRun subcommands:\n  run             Run it.\n  a-very-long-subcLong.\n"), std::string::npos);
    EXPECT_NE(text.find("\nQuery subcommands (read-only):\n  info            Info.\n"), std::string::npos);
    EXPECT_EQ(text.find("Server subcommands:"), std::string::npos);
    EXPECT_EQ(text.find("Run subcommands:"), text.rfind("Run subcommands:"));
}

}  // namespace
}  // namespace quorlane
