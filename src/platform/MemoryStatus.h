#pragma once

#include <cstdint>
#include <filesystem>

namespace quorlane::platform {

// Memory of the machine. Figures whose flag is false were not read and stay 0.
struct SystemMemory {
    std::uint64_t total_physical = 0;      // MemTotal
    std::uint64_t available_physical = 0;  // MemAvailable
    std::uint64_t commit_total = 0;        // Committed_AS
    std::uint64_t commit_limit = 0;        // CommitLimit
    bool physical_known = false;
    // The commit figures were read and the kernel enforces the commit limit (vm.overcommit_memory = 2).
    // Under the other overcommit policies the limit is advisory and Committed_AS routinely exceeds it,
    // so the figures are filled but not flagged as known.
    bool commit_known = false;
};

// Memory of the machine and of this process.
struct MemoryStatus {
    SystemMemory system;
    std::uint64_t process_working_set = 0;    // VmRSS
    std::uint64_t process_private_bytes = 0;  // RssAnon
    bool process_known = false;
    bool commit_usable = false;  // equal to system.commit_known
    // The tightest cgroup v2 memory.max over this process's cgroup and its ancestors, with that
    // cgroup's memory.current. Known only when the process figures were read and a limit applies.
    std::uint64_t job_limit = 0;
    std::uint64_t job_usage = 0;
    bool job_limit_known = false;
    // 0 not known, 1 no low-memory signal, 3 low-memory signal. Linux has no low-memory notification
    // object, so this is always 0 here.
    std::uint8_t pressure = 0;
};

// Where the figures are read from; tests point these at prepared files.
struct MemorySources {
    std::filesystem::path meminfo = "/proc/meminfo";
    std::filesystem::path overcommit_memory = "/proc/sys/vm/overcommit_memory";
    std::filesystem::path process_status = "/proc/self/status";
    std::filesystem::path process_cgroup = "/proc/self/cgroup";
    std::filesystem::path mountinfo = "/proc/self/mountinfo";
};

// Installed physical memory in bytes, 0 when unknown.
std::uint64_t total_physical_memory();
SystemMemory system_memory();
MemoryStatus memory_status();

SystemMemory system_memory_from(const MemorySources& sources);
MemoryStatus memory_status_from(const MemorySources& sources);

}  // namespace quorlane::platform
