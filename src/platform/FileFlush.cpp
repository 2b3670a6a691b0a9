#include "platform/FileFlush.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace quorlane::platform {

bool flush_file_to_disk(const std::filesystem::path& path) {
    static constexpr int kAttempts = 5;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) break;
        const bool transient = errno == EACCES || errno == EBUSY || errno == ETXTBSY || errno == EINTR;
        if (!transient || attempt + 1 == kAttempts) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5 << attempt));
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool flush_directory(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace quorlane::platform
