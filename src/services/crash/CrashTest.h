#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorlane::crash {

enum class CrashTestKind : int32_t {
    access_violation = 0,
    abort = 1,
    terminate = 2,
    fail_stop = 3,
    pure_call = 4,
    invalid_parameter = 5,
};

// "access-violation", "abort", ...; "unknown" for any other value.
std::string_view crash_test_kind_text(CrashTestKind kind);

// Whether this build can provoke the pure-call and invalid-parameter kinds.
bool crash_test_kind_allowed(CrashTestKind kind);

// Empty unless QUORLANE_ALLOW_CRASH_TEST is exactly "1"; then what follows the equals sign of the
// first argument beginning "--crash-test=" (empty when there is none).
std::optional<std::string_view> crash_test_switch_value(int argc, char** argv);

// Empty unless QUORLANE_ALLOW_CRASH_TEST is exactly "1"; then the first argument beginning
// "--crash-test=" decides, by the kind named after the equals sign.
std::optional<CrashTestKind> requested_crash_test(int argc, char** argv);

// Provokes the failure. Returns only for the kinds that do not end the process.
void run_crash_test(CrashTestKind kind);

}  // namespace quorlane::crash
