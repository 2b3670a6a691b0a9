#include "services/crash/CrashTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quorlane::crash {
namespace {

std::optional<CrashTestKind> requested(const char* allow, std::vector<std::string> args) {
    if (allow)
        ::setenv("QUORLANE_ALLOW_CRASH_TEST", allow, 1);
    else
        ::unsetenv("QUORLANE_ALLOW_CRASH_TEST");
    args.insert(args.begin(), "quorlane");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    auto result = requested_crash_test(static_cast<int>(argv.size()), argv.data());
    ::unsetenv("QUORLANE_ALLOW_CRASH_TEST");
    return result;
}

TEST(CrashTest, RequestNeedsExactAllowSwitchAndKnownKind) {
    EXPECT_EQ(requested("1", {"--crash-test=abort"}), CrashTestKind::abort);
    EXPECT_EQ(requested("1", {"a.png", "--crash-test=fail-stop"}), CrashTestKind::fail_stop);
    EXPECT_EQ(requested("1 ", {"--crash-test=abort"}), std::nullopt);
    EXPECT_EQ(requested("true", {"--crash-test=abort"}), std::nullopt);
    EXPECT_EQ(requested(nullptr, {"--crash-test=abort"}), std::nullopt);
    // The first switch decides, even when it names no kind.
    EXPECT_EQ(requested("1", {"--crash-test=nope", "--crash-test=abort"}), std::nullopt);
    // Kinds this runtime cannot provoke are not offered.
    EXPECT_EQ(requested("1", {"--crash-test=pure-call"}), std::nullopt);
}

TEST(CrashTest, KindTexts) {
    EXPECT_EQ(crash_test_kind_text(CrashTestKind::access_violation), "access-violation");
    EXPECT_EQ(crash_test_kind_text(CrashTestKind::invalid_parameter), "invalid-parameter");
    EXPECT_EQ(crash_test_kind_text(static_cast<CrashTestKind>(9)), "unknown");
}

TEST(CrashTestDeathTest, AbortAndTerminateEndTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(run_crash_test(CrashTestKind::abort), "");
    EXPECT_DEATH(run_crash_test(CrashTestKind::terminate), "");
}

}  // namespace
}  // namespace quorlane::crash
