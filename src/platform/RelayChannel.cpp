#include "platform/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/RelayInbox.h"
#include "platform/RelayMessage.h"

namespace quorlane::platform {
namespace {

using namespace std::chrono_literals;

constexpr int kSendAttempts = 40;
constexpr auto kBusyWait = 250ms;
constexpr auto kRetryPause = 50ms;
constexpr auto kSendTimeout = 5s;
constexpr auto kClientDeadline = 10s;
constexpr auto kStopCheckInterval = 250ms;
constexpr std::size_t kWritePiece = 65'536;
constexpr std::size_t kReadPiece = 4'096;
constexpr int kBacklog = 16;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

std::optional<sockaddr_un> socket_address(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.empty() || text.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

void set_timeout(int fd, int option, std::chrono::milliseconds timeout) {
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, option, &value, sizeof(value));
}

bool peer_is_same_user(int fd) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof(credentials)) {
        return false;
    }
    return credentials.uid == ::geteuid();
}

// Connects with `busy_wait` as the longest wait for room in the listener's queue.
Fd connect_relay(const sockaddr_un& address, std::chrono::milliseconds busy_wait, int& error) {
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) {
        error = errno;
        return fd;
    }
    set_timeout(fd.get(), SO_SNDTIMEO, busy_wait);
    int result;
    do {
        result = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        error = errno;
        fd.reset();
    }
    return fd;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t piece = std::min(bytes.size(), kWritePiece);
        const ssize_t written = ::send(fd, bytes.data(), piece, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads one client's whole message; nullopt when it is dropped (too large, too slow, broken).
std::optional<std::string> read_relay_connection(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kClientDeadline;
    std::string message;
    char buffer[kReadPiece];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) return std::nullopt;
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        const ssize_t count = ::recv(fd, buffer, sizeof(buffer), 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) return message;
        if (message.size() + static_cast<std::size_t>(count) > kRelayMaxMessageBytes) return std::nullopt;
        message.append(buffer, static_cast<std::size_t>(count));
    }
}

void serve_client(int fd) {
    if (!peer_is_same_user(fd)) return;
    try {
        auto message = read_relay_connection(fd);
        if (!message || message->empty()) return;
        auto decoded = decode_relay_message(*message);
        if (!decoded) return;
        deliver_relayed_paths(std::move(decoded.message->paths), std::move(decoded.message->activation_token));
    } catch (...) {
        // A message that cannot be handled is dropped; the listener goes on.
    }
}

struct BoundSocket {
    Fd fd;
    dev_t device = 0;
    ino_t inode = 0;
};

// Binds under a temporary name, restricts it to the owner and moves it into place, so the socket is
// never reachable under its final name with looser permissions.
std::optional<BoundSocket> bind_relay_socket(const std::filesystem::path& name) {
    const std::filesystem::path staging = name.native() + "." + std::to_string(::getpid()) + ".tmp";
    const auto address = socket_address(name);
    const auto staging_address = socket_address(staging);
    if (!address || !staging_address) return std::nullopt;

    struct stat existing {};
    if (::lstat(name.c_str(), &existing) == 0) {
        // Only the holder of the single-instance lock listens, so a socket here is a dead instance's.
        if (!S_ISSOCK(existing.st_mode) || ::unlink(name.c_str()) != 0) return std::nullopt;
    }
    ::unlink(staging.c_str());

    BoundSocket bound{Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))};
    if (!bound.fd) return std::nullopt;
    if (::bind(bound.fd.get(), reinterpret_cast<const sockaddr*>(&*staging_address), sizeof(*staging_address)) != 0) {
        return std::nullopt;
    }
    struct stat placed {};
    const bool ready = ::chmod(staging.c_str(), S_IRUSR | S_IWUSR) == 0 && ::listen(bound.fd.get(), kBacklog) == 0 &&
                       ::lstat(staging.c_str(), &placed) == 0 && ::rename(staging.c_str(), name.c_str()) == 0;
    if (!ready) {
        ::unlink(staging.c_str());
        return std::nullopt;
    }
    bound.device = placed.st_dev;
    bound.inode = placed.st_ino;
    return bound;
}

void remove_if_ours(const std::filesystem::path& name, const BoundSocket& bound) {
    struct stat current {};
    if (::lstat(name.c_str(), &current) == 0 && current.st_dev == bound.device && current.st_ino == bound.inode) {
        ::unlink(name.c_str());
    }
}

}  // namespace

std::filesystem::path relay_pipe_name() {
    auto folder = instance_runtime_dir();
    if (folder.empty()) return folder;
    return folder / ("Quorlane_FileOpen_" + std::to_string(::geteuid()));
}

bool send_paths_to_running_instance(const std::vector<std::filesystem::path>& paths,
                                    std::string_view activation_token) {
    if (paths.empty()) return false;
    const auto bytes = encode_relay_message(RelayMessage{paths, std::string(activation_token)});
    if (!bytes) return false;
    const auto address = socket_address(relay_pipe_name());
    if (!address) return false;

    for (int attempt = 0; attempt < kSendAttempts; ++attempt) {
        int error = 0;
        Fd fd = connect_relay(*address, kBusyWait, error);
        if (!fd) {
            // EAGAIN: the listener's queue stayed full for the whole busy wait inside connect.
            if (error != EAGAIN) std::this_thread::sleep_for(kRetryPause);
            continue;
        }
        if (!peer_is_same_user(fd.get())) return false;
        set_timeout(fd.get(), SO_SNDTIMEO, kSendTimeout);
        const bool written = write_all(fd.get(), *bytes);
        ::shutdown(fd.get(), SHUT_WR);
        return written;
    }
    return false;
}

void run_relay_listener(const std::atomic<bool>& stop) {
    try {
        if (stop.load()) return;
        const auto name = relay_pipe_name();
        if (name.empty()) return;
        auto bound = bind_relay_socket(name);
        if (!bound) return;

        while (!stop.load()) {
            pollfd entry{bound->fd.get(), POLLIN, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(kStopCheckInterval.count()));
            if (ready < 0 && errno != EINTR) break;
            if (ready <= 0) continue;
            Fd client(::accept4(bound->fd.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (!client) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    std::this_thread::sleep_for(kRetryPause);
                }
                continue;
            }
            if (stop.load()) break;
            serve_client(client.get());
        }
        remove_if_ours(name, *bound);
    } catch (...) {
        // The listener ends silently; later forwards then fail and the sender shows its notice.
    }
}

void wake_relay_listener() {
    const auto address = socket_address(relay_pipe_name());
    if (!address) return;
    int error = 0;
    Fd fd = connect_relay(*address, kBusyWait, error);
}

}  // namespace quorlane::platform
