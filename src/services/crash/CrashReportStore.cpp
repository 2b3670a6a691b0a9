#include "services/crash/CrashReportStore.h"

#include <utility>

namespace quorlane::crash {

CrashReportStore::CrashReportStore(std::vector<CrashReport> reports) : reports_(std::move(reports)) {}

std::optional<NewestCrashReport> CrashReportStore::newest_report() const {
    const std::lock_guard lock(mutex_);
    const CrashReport* newest = nullptr;
    for (const CrashReport& report : reports_) {
        if (newest == nullptr || report.created > newest->created) {
            newest = &report;
        }
    }
    if (newest == nullptr) {
        return std::nullopt;
    }
    NewestCrashReport out;
    out.created = newest->created;
    out.version = newest->version;
    out.sent = newest->state == CrashReportState::sent;
    out.server_id = newest->server_id;
    if (!out.sent) {
        out.dump = newest->dump;
    }
    return out;
}

}  // namespace quorlane::crash
