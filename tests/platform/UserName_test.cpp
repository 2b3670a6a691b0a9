#include "platform/UserName.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/Process.h"

namespace quorlane::platform {
namespace {

TEST(UserName, MatchesTheSystemsNameForTheEffectiveUser) {
    const std::filesystem::path id = "/usr/bin/id";
    if (!std::filesystem::exists(id)) GTEST_SKIP() << "no /usr/bin/id to compare with";
    const test::ProcessResult result = test::run_process(id, {"-un"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::string expected = result.out;
    while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\r')) expected.pop_back();
    EXPECT_EQ(current_user_name(), expected);
}

}  // namespace
}  // namespace quorlane::platform
