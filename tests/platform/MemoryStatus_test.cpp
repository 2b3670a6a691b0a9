#include "platform/MemoryStatus.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace quorlane::platform {
namespace {

using quorlane::test::write_file;

constexpr std::uint64_t kKiB = 1024;

TEST(MemoryStatus, ReadsThisMachineAndThisProcess) {
    const MemoryStatus status = memory_status();
    ASSERT_TRUE(status.system.physical_known);
    EXPECT_GT(status.system.total_physical, 0u);
    EXPECT_LE(status.system.available_physical, status.system.total_physical);
    EXPECT_EQ(total_physical_memory(), status.system.total_physical);
    EXPECT_GT(status.system.commit_limit, 0u);
    EXPECT_EQ(status.commit_usable, status.system.commit_known);

    ASSERT_TRUE(status.process_known);
    EXPECT_GT(status.process_working_set, 0u);
    EXPECT_GT(status.process_private_bytes, 0u);
    EXPECT_LE(status.process_private_bytes, status.process_working_set);
    if (status.job_limit_known) {
        EXPECT_GT(status.job_limit, 0u);
    }
    EXPECT_EQ(status.pressure, 0u);
}

class PreparedMemorySources : public ::testing::Test {
protected:
    PreparedMemorySources() {
        sources_.meminfo = dir_ / "meminfo";
        sources_.overcommit_memory = dir_ / "overcommit_memory";
        sources_.process_status = dir_ / "status";
        sources_.process_cgroup = dir_ / "cgroup";
        sources_.mountinfo = dir_ / "mountinfo";
        write_file(sources_.meminfo,
                   "MemTotal:       16384000 kB\nMemFree:         1000000 kB\nMemAvailable:    8192000 kB\n"
                   "CommitLimit:     9000000 kB\nCommitted_AS:   12000000 kB\nHugePages_Total:       0\n");
        write_file(sources_.overcommit_memory, "0\n");
        write_file(sources_.process_status,
                   "Name:\tquorlane\nVmPeak:\t  900000 kB\nVmRSS:\t  300000 kB\nRssAnon:\t  250000 kB\nThreads:\t4\n");
        write_file(sources_.process_cgroup, "0::/user.slice/app.scope\n");
        // The mount point holds a blank, escaped as \040 in mountinfo.
        write_file(sources_.mountinfo,
                   "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
                   "30 22 0:26 / " + (dir_ / "cg").string() + "\\040root rw,nosuid shared:4 - cgroup2 cgroup2 rw\n");
    }

    std::filesystem::path cgroup(const std::string& relative) const { return dir_ / "cg root" / relative; }

    void limit(const std::string& relative, const std::string& max, const std::string& current) {
        write_file(cgroup(relative) / "memory.max", max);
        write_file(cgroup(relative) / "memory.current", current);
    }

    quorlane::test::TempDir dir_;
    MemorySources sources_;
};

TEST_F(PreparedMemorySources, SystemAndProcessFiguresAreConvertedToBytes) {
    const MemoryStatus status = memory_status_from(sources_);
    EXPECT_TRUE(status.system.physical_known);
    EXPECT_EQ(status.system.total_physical, 16384000 * kKiB);
    EXPECT_EQ(status.system.available_physical, 8192000 * kKiB);
    EXPECT_EQ(status.system.commit_limit, 9000000 * kKiB);
    EXPECT_EQ(status.system.commit_total, 12000000 * kKiB);
    EXPECT_TRUE(status.process_known);
    EXPECT_EQ(status.process_working_set, 300000 * kKiB);
    EXPECT_EQ(status.process_private_bytes, 250000 * kKiB);
    EXPECT_FALSE(status.job_limit_known);
    EXPECT_EQ(status.pressure, 0u);
}

TEST_F(PreparedMemorySources, CommitFiguresCountOnlyUnderStrictOvercommit) {
    struct Case {
        const char* policy;
        bool known;
    };
    const Case cases[] = {{"0\n", false}, {"1\n", false}, {"2\n", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy);
        write_file(sources_.overcommit_memory, c.policy);
        const MemoryStatus status = memory_status_from(sources_);
        EXPECT_EQ(status.system.commit_known, c.known);
        EXPECT_EQ(status.commit_usable, c.known);
        EXPECT_EQ(status.system.commit_limit, 9000000 * kKiB);
    }
}

TEST_F(PreparedMemorySources, IncompleteFilesLeaveTheirFlagsClear) {
    write_file(sources_.meminfo, "MemTotal:       16384000 kB\nCommitLimit:     9000000 kB\n");
    write_file(sources_.process_status, "Name:\tquorlane\nVmRSS:\t  300000 kB\n");
    limit("user.slice/app.scope", "1048576\n", "4096\n");
    const MemoryStatus status = memory_status_from(sources_);
    EXPECT_FALSE(status.system.physical_known);
    EXPECT_EQ(status.system.total_physical, 0u);
    EXPECT_FALSE(status.system.commit_known);
    EXPECT_EQ(status.system.commit_limit, 0u);
    EXPECT_FALSE(status.process_known);
    EXPECT_EQ(status.process_working_set, 0u);
    // Without process figures no job limit is reported, as with the counters unreadable.
    EXPECT_FALSE(status.job_limit_known);
}

TEST_F(PreparedMemorySources, TightestCgroupLimitOnThePathAppliesWithItsUsage) {
    struct Case {
        const char* label;
        std::vector<std::tuple<std::string, std::string, std::string>> levels;  // folder, memory.max, memory.current
        bool known;
        std::uint64_t limit;
        std::uint64_t usage;
    };
    const Case cases[] = {
        {"no memory controller", {}, false, 0, 0},
        {"unlimited everywhere", {{"user.slice", "max\n", "10\n"}, {"user.slice/app.scope", "max\n", "5\n"}}, false, 0, 0},
        {"limit on the process's own cgroup",
         {{"user.slice", "max\n", "9000\n"}, {"user.slice/app.scope", "2147483648\n", "1000\n"}},
         true, 2147483648, 1000},
        {"tighter limit on an ancestor",
         {{"user.slice", "1073741824\n", "5000\n"}, {"user.slice/app.scope", "2147483648\n", "1000\n"}},
         true, 1073741824, 5000},
        {"limit at the mount root", {{"", "536870912\n", "77\n"}}, true, 536870912, 77},
        {"unparsable values are ignored", {{"user.slice/app.scope", "lots\n", "1000\n"}}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(dir_ / "cg root");
        std::filesystem::create_directories(cgroup("user.slice/app.scope"));
        for (const auto& [folder, max, current] : c.levels) limit(folder, max, current);
        const MemoryStatus status = memory_status_from(sources_);
        EXPECT_EQ(status.job_limit_known, c.known);
        EXPECT_EQ(status.job_limit, c.limit);
        EXPECT_EQ(status.job_usage, c.usage);
    }
}

TEST_F(PreparedMemorySources, CgroupPathMissingBelowTheMountFallsBackToTheMountRoot) {
    // As inside a cgroup namespace: /proc/self/cgroup names a path the mount does not show.
    write_file(sources_.process_cgroup, "0::/outside/of/namespace\n");
    limit("", "268435456\n", "123\n");
    const MemoryStatus status = memory_status_from(sources_);
    EXPECT_TRUE(status.job_limit_known);
    EXPECT_EQ(status.job_limit, 268435456u);
    EXPECT_EQ(status.job_usage, 123u);

    write_file(sources_.mountinfo, "22 1 0:21 / /proc rw,nosuid - proc proc rw\n");
    EXPECT_FALSE(memory_status_from(sources_).job_limit_known);
}

}  // namespace
}  // namespace quorlane::platform
