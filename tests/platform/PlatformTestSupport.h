#pragma once

// Helpers shared by the platform tests: environment overrides and re-running this test executable
// as a second process.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorlane::platform::test {

// Sets or unsets environment variables for the scope, restoring the previous values afterwards.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }
    void set(const std::string& name, const std::string& value) {
        remember(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        remember(name);
        ::unsetenv(name.c_str());
    }

private:
    void remember(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Environment variable naming the role a re-run test executable plays; peer tests skip without it.
inline constexpr const char* kPeerRoleVariable = "QUORLANE_PLATFORM_TEST_PEER";
// File a peer writes its findings to.
inline constexpr const char* kPeerReportVariable = "QUORLANE_PLATFORM_TEST_PEER_REPORT";

inline std::string peer_role() {
    const char* role = std::getenv(kPeerRoleVariable);
    return role ? role : "";
}

// A child process running this test executable with one test selected.
class PeerProcess {
public:
    // `env` entries are added to (or replace those of) this process's environment.
    PeerProcess(const std::string& test_name, const std::vector<std::string>& extra_args,
                const std::vector<std::pair<std::string, std::string>>& env) {
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<std::string> args{exe, "--gtest_filter=" + test_name};
        args.insert(args.end(), extra_args.begin(), extra_args.end());
        std::vector<std::string> envs;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            bool replaced = false;
            for (const auto& [name, value] : env) replaced = replaced || text.rfind(name + "=", 0) == 0;
            if (!replaced) envs.push_back(text);
        }
        for (const auto& [name, value] : env) envs.push_back(name + "=" + value);

        std::vector<char*> argv, envp;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        for (auto& e : envs) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;
    ~PeerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }

    // The exit code, or nullopt when the child did not end in time (it is then killed) or was killed.
    std::optional<int> wait(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        if (pid_ <= 0) return std::nullopt;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                pid_ = -1;
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    pid_t pid_ = -1;
};

// Waits until `condition` holds, at most `timeout`.
template <typename Condition>
bool wait_until(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace quorlane::platform::test

namespace quorlane::platform::test {

// Paths whose encoded relay message is exactly 4 MiB (the receiving side's cap): 42 entries of the
// largest allowed length and one of 65,348 bytes after the 16-byte header with an empty token.
inline std::vector<std::filesystem::path> paths_filling_relay_cap() {
    std::vector<std::filesystem::path> paths;
    for (int i = 0; i < 42; ++i) paths.emplace_back(std::string(98'304, static_cast<char>('a' + i % 26)));
    paths.emplace_back(std::string(65'348, 'z'));
    return paths;
}

}  // namespace quorlane::platform::test
