#include "platform/EnvSwitches.h"

#include <gtest/gtest.h>

namespace quorlane::platform {
namespace {

TEST(EnvSwitches, CredentialStoreIsSwitchedOffOnlyByExactlyOneInTheAllowedBuilds) {
    struct Case {
        const char* no_keychain;
        const char* automation_test;
        bool prerelease;
        bool armed;
        bool expected;
    };
    const Case cases[] = {
        // Pre-release builds: either variable set to exactly "1".
        {"1", "", true, false, true},
        {"", "1", true, false, true},
        {"1", "1", true, false, true},
        {"", "", true, false, false},
        {"true", "", true, false, false},
        {"yes", "", true, false, false},
        {"01", "", true, false, false},
        {" 1", "", true, false, false},
        {"1 ", "", true, false, false},
        {"", "true", true, false, false},
        // Release builds: only QUORLANE_NO_KEYCHAIN, and only while a crash test is armed.
        {"1", "", false, false, false},
        {"", "1", false, false, false},
        {"", "1", false, true, false},
        {"1", "", false, true, true},
        {"yes", "", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "no_keychain='" << c.no_keychain << "' automation='" << c.automation_test
                                          << "' prerelease=" << c.prerelease << " armed=" << c.armed);
        EXPECT_EQ(credential_store_switched_off(c.no_keychain, c.automation_test, c.prerelease, c.armed), c.expected);
    }
}

}  // namespace
}  // namespace quorlane::platform
