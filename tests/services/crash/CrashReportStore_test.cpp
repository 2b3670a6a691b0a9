#include "services/crash/CrashReportStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorlane::crash {
namespace {

using Clock = std::chrono::system_clock;

Clock::time_point at(std::int64_t seconds) {
    return Clock::time_point(std::chrono::seconds(seconds));
}

CrashReport report(CrashReportState state, std::int64_t created, const char* dump, const char* server_id,
                   const char* version) {
    return {state, at(created), dump, server_id, version};
}

TEST(CrashReportStore, EmptyStoreHasNoNewestReport) {
    EXPECT_EQ(CrashReportStore().newest_report(), std::nullopt);
}

TEST(CrashReportStore, NewestReportIsTheOneCreatedLast) {
    struct Case {
        const char* what;
        std::vector<CrashReport> reports;
        NewestCrashReport expected;
    };
    const Case cases[] = {
        {"unsent newest keeps its dump",
         {report(CrashReportState::sent, 100, "/c/a.dmp", "srv-a", "1.7.3"),
          report(CrashReportState::pending, 300, "/c/b.dmp", "", "1.7.4"),
          report(CrashReportState::declined, 200, "/c/c.dmp", "", "1.7.4")},
         {at(300), "1.7.4", false, "", "/c/b.dmp"}},
        {"sent newest drops its dump",
         {report(CrashReportState::pending, 100, "/c/a.dmp", "", "1.7.3"),
          report(CrashReportState::sent, 400, "/c/b.dmp", "srv-b", "1.7.4")},
         {at(400), "1.7.4", true, "srv-b", ""}},
        {"first of equal times wins",
         {report(CrashReportState::unreadable, 500, "/c/a.dmp", "", "1.7.2"),
          report(CrashReportState::consented, 500, "/c/b.dmp", "", "1.7.4")},
         {at(500), "1.7.2", false, "", "/c/a.dmp"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrashReportStore(c.reports).newest_report(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace quorlane::crash
