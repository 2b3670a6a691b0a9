#pragma once

// The newest crash report in the form the diagnostics report prints.

#include <optional>

#include "document/diagnostics/DiagnosticsReport.h"
#include "services/crash/CrashReportStore.h"

namespace quorlane::crash {

// Not present without a report; otherwise its creation time as local "%Y-%m-%d %H:%M" ("unknown"
// when it cannot be formatted), its version, whether it was sent, its server id and its dump path.
diagnostics::LastCrashSummary last_crash_summary(const std::optional<NewestCrashReport>& newest);

}  // namespace quorlane::crash
