#pragma once

// The ledger of crash reports that the crash handler wrote, as far as the rest of the program reads
// it: which reports exist, in which state, and the newest of them.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quorlane::crash {

enum class CrashReportState : std::uint8_t {
    pending = 0,
    consented = 1,
    declined = 2,
    unreadable = 3,
    sent = 4,
};

struct CrashReport {
    CrashReportState state = CrashReportState::pending;
    std::chrono::system_clock::time_point created;
    std::filesystem::path dump;
    std::string server_id;  // given by the crash server once sent
    std::string version;    // program version recorded with the report
};

// The newest report as the diagnostics report names it.
struct NewestCrashReport {
    std::chrono::system_clock::time_point created;
    std::string version;
    bool sent = false;
    std::string server_id;
    std::filesystem::path dump;  // empty for a sent report

    friend bool operator==(const NewestCrashReport&, const NewestCrashReport&) = default;
};

class CrashReportStore {
public:
    explicit CrashReportStore(std::vector<CrashReport> reports = {});

    // The report with the greatest creation time (the first of equals); nothing when there is none.
    std::optional<NewestCrashReport> newest_report() const;

private:
    mutable std::mutex mutex_;
    std::vector<CrashReport> reports_;
};

}  // namespace quorlane::crash
