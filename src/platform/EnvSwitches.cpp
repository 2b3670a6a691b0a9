#include "platform/EnvSwitches.h"

#include <atomic>
#include <cstdlib>

#include "platform/CrashTestState.h"

namespace quorlane::platform {
namespace {

std::atomic<bool> g_prerelease{false};

std::string_view env_text(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

void set_prerelease_build(bool prerelease) { g_prerelease.store(prerelease, std::memory_order_release); }

bool credential_store_switched_off(std::string_view no_keychain, std::string_view automation_test,
                                   bool prerelease, bool crash_test_armed) {
    const bool no_keychain_on = no_keychain == "1";
    if (prerelease) return no_keychain_on || automation_test == "1";
    return crash_test_armed && no_keychain_on;
}

bool env_flag() {
    static const bool switched_off =
        credential_store_switched_off(env_text("QUORLANE_NO_KEYCHAIN"), env_text("QUORLANE_AUTOMATION_TEST"),
                                      g_prerelease.load(std::memory_order_acquire), crash_test_armed());
    return switched_off;
}

}  // namespace quorlane::platform
