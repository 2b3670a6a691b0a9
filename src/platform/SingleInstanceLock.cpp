#include "platform/SingleInstance.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/AppFolders.h"
#include "platform/CommandLine.h"

namespace quorlane::platform {
namespace {

constexpr int kAutoUpdateAttempts = 25;
constexpr std::chrono::milliseconds kAttemptGap{200};

struct LockState {
    std::mutex mutex;
    int fd = -1;
};

LockState& lock_state() {
    static LockState state;
    return state;
}

}  // namespace

std::filesystem::path instance_runtime_dir() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        std::filesystem::path folder(runtime);
        std::error_code ec;
        if (folder.is_absolute() && std::filesystem::is_directory(folder, ec)) return folder;
    }
    return get_cache_dir();
}

std::filesystem::path single_instance_lock_path() {
    auto folder = instance_runtime_dir();
    if (folder.empty()) return folder;
    return folder / ("Quorlane_SingleInstance_" + std::to_string(::geteuid()));
}

bool acquire_single_instance_mutex() {
    LockState& state = lock_state();
    std::lock_guard guard(state.mutex);
    if (state.fd >= 0) return true;

    const auto path = single_instance_lock_path();
    if (path.empty()) return false;
    const int attempts = command_line_contains("/AUTOUPDATE") ? kAutoUpdateAttempts : 1;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return false;
        int result;
        do {
            result = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        if (result == 0) {
            state.fd = fd;
            return true;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) return false;
        if (attempt < attempts) std::this_thread::sleep_for(kAttemptGap);
    }
    return false;
}

void release_single_instance_mutex() {
    LockState& state = lock_state();
    std::lock_guard guard(state.mutex);
    if (state.fd < 0) return;
    ::flock(state.fd, LOCK_UN);
    ::close(state.fd);
    state.fd = -1;
}

}  // namespace quorlane::platform
