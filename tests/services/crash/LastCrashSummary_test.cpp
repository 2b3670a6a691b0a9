#include "services/crash/LastCrashSummary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace quorlane::crash {
namespace {

std::chrono::system_clock::time_point at(std::int64_t seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

// Local time is read in UTC for the duration of a test.
class LastCrashSummary : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(LastCrashSummary, NoReportIsNotPresent) {
    const diagnostics::LastCrashSummary summary = last_crash_summary(std::nullopt);
    EXPECT_FALSE(summary.present);
    EXPECT_EQ(diagnostics::last_crash_line(summary), "Last crash: none");
}

TEST_F(LastCrashSummary, ReportBecomesTheCrashLineOfTheDiagnosticsReport) {
    struct Case {
        const char* what;
        NewestCrashReport newest;
        const char* line;
    };
    // 2026-12-16 12:20:09 UTC
    constexpr std::int64_t kCreated = 1797423609;
    const Case cases[] = {
        {"sent", {at(kCreated), "1.7.3", true, "srv-9", ""}, "Last crash: 2026-12-16 12:20 (1.7.3), sent as srv-9"},
        {"not sent",
         {at(kCreated) + std::chrono::milliseconds(999), "1.7.4", false, "", "/c/b \xC3\xA9.dmp"},
         "Last crash: 2026-12-16 12:20 (1.7.4), not sent, /c/b \xC3\xA9.dmp"},
        {"before 1970", {at(-60), "", false, "", ""}, "Last crash: unknown (unknown), not sent, unknown"},
    };
    for (const Case& c : cases) {
        const diagnostics::LastCrashSummary summary = last_crash_summary(c.newest);
        EXPECT_TRUE(summary.present) << c.what;
        EXPECT_EQ(diagnostics::last_crash_line(summary), c.line) << c.what;
    }
}

}  // namespace
}  // namespace quorlane::crash
