#include "services/crash/CrashTest.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/LogHook.h"

namespace quorlane::crash {
namespace {

constexpr std::array<std::string_view, 6> kKindTexts = {
    "access-violation", "abort", "terminate", "fail-stop", "pure-call", "invalid-parameter"};

}  // namespace

std::string_view crash_test_kind_text(CrashTestKind kind) {
    const auto index = static_cast<int32_t>(kind);
    if (index < 0 || index >= static_cast<int32_t>(kKindTexts.size())) return "unknown";
    return kKindTexts[static_cast<size_t>(index)];
}

bool crash_test_kind_allowed(CrashTestKind kind) {
    // The C runtime here has neither a pure-call nor an invalid-parameter handler to provoke.
    return kind != CrashTestKind::pure_call && kind != CrashTestKind::invalid_parameter;
}

std::optional<std::string_view> crash_test_switch_value(int argc, char** argv) {
    const char* allow = std::getenv("QUORLANE_ALLOW_CRASH_TEST");
    if (allow == nullptr || std::strcmp(allow, "1") != 0 || argv == nullptr) return std::nullopt;
    constexpr std::string_view kPrefix = "--crash-test=";
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        const std::string_view arg = argv[i];
        if (arg.substr(0, kPrefix.size()) == kPrefix) return arg.substr(kPrefix.size());
    }
    return std::nullopt;
}

std::optional<CrashTestKind> requested_crash_test(int argc, char** argv) {
    const auto name = crash_test_switch_value(argc, argv);
    if (!name) return std::nullopt;
    for (size_t k = 0; k < kKindTexts.size(); ++k) {
        const auto kind = static_cast<CrashTestKind>(k);
        if (kKindTexts[k] == *name && crash_test_kind_allowed(kind)) return kind;
    }
    return std::nullopt;
}

void run_crash_test(CrashTestKind kind) {
    platform::log_line(platform::LogLevel::warn,
                       std::string("[CRASH] running crash test ").append(crash_test_kind_text(kind)));
    switch (kind) {
        case CrashTestKind::access_violation: {
            volatile int* null_address = nullptr;
            *null_address = 1;
            break;
        }
        case CrashTestKind::abort:
            std::abort();
        case CrashTestKind::terminate:
            std::terminate();
        default:
            break;
    }
}

}  // namespace quorlane::crash
