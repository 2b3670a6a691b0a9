#pragma once

#include <string_view>

namespace quorlane::platform {

// Whether the operating system's credential store is switched off for this process, so that secrets
// stay in process memory. Decided once, on the first call, from the environment:
//   pre-release build: QUORLANE_AUTOMATION_TEST or QUORLANE_NO_KEYCHAIN is exactly "1";
//   release build:     QUORLANE_NO_KEYCHAIN is exactly "1" while a crash test is armed.
// Later changes of the environment or of the inputs below are not seen.
bool env_flag();

// The platform layer sits below the application version; the entry tells it at start-up, before the
// first env_flag() call, whether this is a pre-release build. Release is assumed until then.
void set_prerelease_build(bool prerelease);

// The rule env_flag() applies; the two texts are the variables' values ("" when unset).
bool credential_store_switched_off(std::string_view no_keychain, std::string_view automation_test,
                                   bool prerelease, bool crash_test_armed);

}  // namespace quorlane::platform
