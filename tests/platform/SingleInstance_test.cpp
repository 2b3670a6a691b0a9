// Single-instance lock, relay socket and the process-level switches, exercised across real processes:
// the test executable re-runs itself with one PlatformPeer test selected and a role in the environment.

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <grp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "platform/ElevatedRelaunch.h"
#include "platform/LogHook.h"
#include "platform/PlatformTestSupport.h"
#include "platform/RelayInbox.h"
#include "platform/RelayMessage.h"
#include "platform/SingleInstance.h"
#include "support/TempDir.h"

namespace quorlane::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kRootVariable = "QUORLANE_PLATFORM_TEST_ROOT";
constexpr uid_t kForeignUid = 65534;
using test::PeerProcess;
using test::wait_until;

const std::string kNonAsciiArgument = "Größe ünd 画像 🎨.quor";

// What a second launch forwards: a non-ASCII name, a path of more than 3,000 bytes and a plain one.
std::vector<fs::path> forwarded_paths(const fs::path& root) {
    fs::path long_path = root;
    for (int i = 0; i < 12; ++i) long_path /= std::string(250, static_cast<char>('a' + i));
    return {root / kNonAsciiArgument, long_path / "long name.png", "/tmp/plain.png"};
}

// ---- helpers ------------------------------------------------------------------------------------

struct CapturedLog {
    std::mutex mutex;
    std::vector<std::string> lines;
};

CapturedLog& captured_log() {
    static CapturedLog log;
    return log;
}

void capture_line(LogLevel, std::string_view line) {
    std::lock_guard lock(captured_log().mutex);
    captured_log().lines.emplace_back(line);
}

std::vector<std::string> take_captured_lines() {
    std::lock_guard lock(captured_log().mutex);
    return std::exchange(captured_log().lines, {});
}

std::optional<sockaddr_un> unix_address(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    return address;
}

struct RawSend {
    bool connected = false;
    bool written = false;
};

// Connects and writes `bytes` without any of the relay client's checks.
RawSend raw_send(const fs::path& socket_path, std::string_view bytes) {
    RawSend result;
    const auto address = unix_address(socket_path);
    if (!address) return result;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return result;
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    result.connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
    result.written = result.connected;
    while (result.written && !bytes.empty()) {
        const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        result.written = written > 0;
        if (result.written) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    ::close(fd);
    return result;
}

// A listening Unix socket that records nothing; the test inspects what reaches it.
int raw_listen(const fs::path& socket_path) {
    const auto address = unix_address(socket_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (!address || fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool drop_to_foreign_user() {
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(kForeignUid, kForeignUid, kForeignUid) == 0 &&
                         ::setresuid(kForeignUid, kForeignUid, kForeignUid) == 0;
    // Changing user clears the dumpable flag; the sanitizer runtime needs /proc/self and ptrace at exit.
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    return dropped;
}

// Runs run_relay_listener on a thread; stopping waits a bounded time so a broken listener fails the
// test instead of hanging it.
class ListenerThread {
public:
    ListenerThread() : state_(std::make_shared<State>()) {
        done_ = state_->done.get_future();
        thread_ = std::thread([state = state_] {
            run_relay_listener(state->stop);
            state->done.set_value();
        });
    }
    ListenerThread(const ListenerThread&) = delete;
    ListenerThread& operator=(const ListenerThread&) = delete;
    ~ListenerThread() {
        if (thread_.joinable()) stop();
    }

    bool ended_within(std::chrono::milliseconds timeout) { return done_.wait_for(timeout) == std::future_status::ready; }

    bool stop(bool wake = true) {
        state_->stop.store(true);
        if (wake) wake_relay_listener();
        if (!ended_within(10s)) {
            thread_.detach();  // the shared state outlives the stuck thread
            return false;
        }
        thread_.join();
        return true;
    }

private:
    struct State {
        std::atomic<bool> stop{false};
        std::promise<void> done;
    };
    std::shared_ptr<State> state_;
    std::future<void> done_;
    std::thread thread_;
};

// Collects relayed batches until `want` paths arrived or the time is up.
std::vector<fs::path> collect_relayed(std::size_t want, std::string* token = nullptr,
                                      std::chrono::milliseconds timeout = 10s) {
    std::vector<fs::path> paths;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (paths.size() < want && std::chrono::steady_clock::now() < deadline) {
        if (auto batch = single_instance_relay().try_take_pending()) {
            paths.insert(paths.end(), batch->paths.begin(), batch->paths.end());
            if (token && !batch->activation_token.empty()) *token = batch->activation_token;
        } else {
            std::this_thread::sleep_for(5ms);
        }
    }
    return paths;
}

class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(run_dir());
        fs::permissions(run_dir(), fs::perms::owner_all);
        env_.set("XDG_RUNTIME_DIR", run_dir().string());
        env_.set("XDG_CACHE_HOME", (root_ / "cache").string());
        env_.set("XDG_CONFIG_HOME", (root_ / "config").string());
        env_.set(kRootVariable, root_.path().string());
        single_instance_relay().try_take_pending();
    }
    void TearDown() override { release_single_instance_mutex(); }

    fs::path run_dir() const { return root_ / "run"; }

    struct PeerOutcome {
        std::optional<int> exit_code;
        std::string report;
    };

    // Runs one PlatformPeer test as a second process in `role` and waits for it (bounded).
    PeerProcess start_peer(const std::string& test, const std::string& role, const std::string& report_name,
                           const std::vector<std::string>& args = {}) {
        return PeerProcess("PlatformPeer." + test, args,
                           {{test::kPeerRoleVariable, role}, {test::kPeerReportVariable, (root_ / report_name).string()}});
    }
    PeerOutcome finish_peer(PeerProcess& peer, const std::string& report_name) {
        PeerOutcome outcome;
        outcome.exit_code = peer.wait(60s);
        outcome.report = quorlane::test::read_file(root_ / report_name);
        return outcome;
    }
    PeerOutcome run_peer(const std::string& test, const std::string& role, const std::vector<std::string>& args = {}) {
        const std::string report = role + "-" + std::to_string(++peer_count_) + ".txt";
        PeerProcess peer = start_peer(test, role, report, args);
        EXPECT_TRUE(peer.started());
        return finish_peer(peer, report);
    }

    quorlane::test::TempDir root_{"quorlane_platform"};
    test::ScopedEnv env_;
    int peer_count_ = 0;
};

// ---- peers: act only when started by a test below --------------------------------------------

void write_report(const std::string& text) {
    const char* report = std::getenv(test::kPeerReportVariable);
    ASSERT_NE(report, nullptr);
    quorlane::test::write_file(report, text);
}

TEST(PlatformPeer, TryLock) {
    if (test::peer_role() != "try-lock") GTEST_SKIP() << "runs only as a second process";
    quorlane::test::write_file(std::string(std::getenv(test::kPeerReportVariable)) + ".started", "");
    const bool taken = acquire_single_instance_mutex();
    release_single_instance_mutex();
    write_report(taken ? "taken" : "refused");
}

TEST(PlatformPeer, ForwardPaths) {
    if (test::peer_role() != "forward") GTEST_SKIP() << "runs only as a second process";
    EXPECT_FALSE(acquire_single_instance_mutex());
    const bool sent = send_paths_to_running_instance(forwarded_paths(std::getenv(kRootVariable)), "tok-2nd");
    write_report(sent ? "sent" : "failed");
}

TEST(PlatformPeer, ForeignClient) {
    if (test::peer_role() != "foreign-client") GTEST_SKIP() << "runs only as a second process";
    const fs::path socket_path = relay_pipe_name();  // the owner's name, taken before switching user
    const auto bytes = encode_relay_message(RelayMessage{{"/foreign/path"}, "foreign"});
    ASSERT_TRUE(bytes);
    write_report("started");
    ASSERT_TRUE(drop_to_foreign_user());
    // The listener may hang up before the bytes are written; reaching it is what counts.
    EXPECT_TRUE(raw_send(socket_path, *bytes).connected);
}

TEST(PlatformPeer, ForeignSender) {
    if (test::peer_role() != "foreign-sender") GTEST_SKIP() << "runs only as a second process";
    write_report("started");
    ASSERT_TRUE(drop_to_foreign_user());
    EXPECT_FALSE(send_paths_to_running_instance({"/secret/path"}, ""));
}

TEST(PlatformPeer, CommandLine) {
    if (test::peer_role() != "command-line") GTEST_SKIP() << "runs only as a second process";
    // argv: executable, --gtest_filter=..., "/AUTOUPDATE", the non-ASCII argument.
    EXPECT_EQ(command_line_argument(4, 2), "/AUTOUPDATE");
    EXPECT_EQ(command_line_argument(4, 3), kNonAsciiArgument);
    EXPECT_EQ(command_line_argument(3, 3), "");    // outside the caller's count
    EXPECT_EQ(command_line_argument(100, 4), "");  // beyond the process's arguments
    EXPECT_EQ(command_line_argument(4, -1), "");
    EXPECT_TRUE(command_line_contains("/AUTOUPDATE"));

    set_log_sink(&capture_line);
    EXPECT_FALSE(relaunch_unelevated());
    set_log_sink(nullptr);
    EXPECT_EQ(take_captured_lines(),
              std::vector<std::string>{"[UPDATE] /AUTOUPDATE launch token elevation: TokenElevationTypeDefault"});
    write_report("done");
}

// ---- single-instance lock -----------------------------------------------------------------------

TEST_F(InstanceTest, LockAndSocketLiveInTheRuntimeFolderElseTheCacheFolder) {
    const std::string uid = std::to_string(::geteuid());
    EXPECT_EQ(single_instance_lock_path(), run_dir() / ("Quorlane_SingleInstance_" + uid));
    EXPECT_EQ(relay_pipe_name(), run_dir() / ("Quorlane_FileOpen_" + uid));

    const fs::path cache = root_ / "cache" / "quorlane" / "cache";
    struct Case {
        const char* label;
        std::optional<std::string> runtime;
    };
    const Case cases[] = {
        {"unset", std::nullopt},
        {"empty", std::string()},
        {"relative", std::string("run")},
        {"missing folder", (root_ / "no-such-folder").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.runtime) env_.set("XDG_RUNTIME_DIR", *c.runtime);
        else env_.unset("XDG_RUNTIME_DIR");
        EXPECT_EQ(single_instance_lock_path(), cache / ("Quorlane_SingleInstance_" + uid));
        EXPECT_EQ(relay_pipe_name(), cache / ("Quorlane_FileOpen_" + uid));
    }
}

TEST_F(InstanceTest, SecondProcessIsRefusedWhileTheFirstHoldsTheLock) {
    ASSERT_TRUE(acquire_single_instance_mutex());
    EXPECT_TRUE(acquire_single_instance_mutex());  // holding it already
    struct stat info {};
    ASSERT_EQ(::stat(single_instance_lock_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto outcome = run_peer("TryLock", "try-lock");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.report, "refused");

    release_single_instance_mutex();
    outcome = run_peer("TryLock", "try-lock");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.report, "taken");
    EXPECT_TRUE(acquire_single_instance_mutex());  // the peer let go when it ended
}

TEST_F(InstanceTest, AutoUpdateLaunchRetriesUntilThePreviousInstanceCloses) {
    ASSERT_TRUE(acquire_single_instance_mutex());
    PeerProcess updater = start_peer("TryLock", "try-lock", "updater.txt", {"/AUTOUPDATE"});
    ASSERT_TRUE(updater.started());
    // Let the post-update launch make its first attempts against the held lock, then close "the old instance".
    ASSERT_TRUE(wait_until([&] { return fs::exists(root_ / "updater.txt.started"); }, 30s));
    std::this_thread::sleep_for(500ms);

    const auto plain = run_peer("TryLock", "try-lock");  // a single attempt, refused meanwhile
    EXPECT_EQ(plain.report, "refused");

    release_single_instance_mutex();
    const auto outcome = finish_peer(updater, "updater.txt");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.report, "taken");
}

// ---- relay ---------------------------------------------------------------------------------------

TEST_F(InstanceTest, SecondLaunchPathsReachTheRunningInstanceIntact) {
    ASSERT_TRUE(acquire_single_instance_mutex());
    ListenerThread listener;
    const fs::path socket_path = relay_pipe_name();
    ASSERT_TRUE(wait_until([&] { return fs::exists(fs::symlink_status(socket_path)); }));
    struct stat info {};
    ASSERT_EQ(::lstat(socket_path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto outcome = run_peer("ForwardPaths", "forward");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.report, "sent");

    const auto expected = forwarded_paths(root_.path());
    std::string token;
    EXPECT_EQ(collect_relayed(expected.size(), &token), expected);
    EXPECT_EQ(token, "tok-2nd");

    ASSERT_TRUE(listener.stop());
    EXPECT_FALSE(fs::exists(fs::symlink_status(socket_path)));
}

TEST_F(InstanceTest, ListenerDropsOversizedAndMalformedMessagesAndServesTheNextClient) {
    ListenerThread listener;
    const fs::path socket_path = relay_pipe_name();
    ASSERT_TRUE(wait_until([&] { return fs::exists(fs::symlink_status(socket_path)); }));

    const auto cap_paths = test::paths_filling_relay_cap();
    const auto at_cap = encode_relay_message(RelayMessage{cap_paths, ""});
    ASSERT_TRUE(at_cap);
    ASSERT_EQ(at_cap->size(), kRelayMaxMessageBytes);
    const auto rogue = encode_relay_message(RelayMessage{{"/must/not/arrive"}, ""});
    ASSERT_TRUE(rogue);

    raw_send(socket_path, *rogue + std::string(kRelayMaxMessageBytes, 'x'));  // past the cap: dropped unread
    EXPECT_TRUE(raw_send(socket_path, "garbage that is no relay message").written);
    EXPECT_TRUE(raw_send(socket_path, "").written);
    EXPECT_TRUE(raw_send(socket_path, *rogue + "!").written);  // trailing byte
    EXPECT_TRUE(raw_send(socket_path, *at_cap).written);       // exactly at the cap: accepted
    EXPECT_TRUE(send_paths_to_running_instance({"/after"}, ""));

    auto expected = cap_paths;
    expected.emplace_back("/after");
    EXPECT_EQ(collect_relayed(expected.size()), expected);
    EXPECT_TRUE(listener.stop());
}

TEST_F(InstanceTest, ListenerRejectsClientsOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a peer as another user";
    ListenerThread listener;
    const fs::path socket_path = relay_pipe_name();
    ASSERT_TRUE(wait_until([&] { return fs::exists(fs::symlink_status(socket_path)); }));
    // Open the folder and socket to everyone so only the peer-credential check stands in the way.
    fs::permissions(root_.path(), fs::perms::all);
    fs::permissions(run_dir(), fs::perms::all);
    fs::permissions(socket_path, fs::perms::all);

    const auto outcome = run_peer("ForeignClient", "foreign-client");
    EXPECT_EQ(outcome.report, "started");
    EXPECT_EQ(outcome.exit_code, 0) << "the foreign peer could not reach the socket";

    EXPECT_TRUE(send_paths_to_running_instance({"/mine"}, ""));
    EXPECT_EQ(collect_relayed(1), std::vector<fs::path>{"/mine"});
    EXPECT_FALSE(single_instance_relay().has_pending());
    EXPECT_TRUE(listener.stop());
}

TEST_F(InstanceTest, SenderRefusesAListenerOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a peer as another user";
    // The peer runs as the foreign user; a socket owned by root waits under that user's relay name.
    const fs::path foreign_run = root_ / "foreign-run";
    fs::create_directories(foreign_run);
    fs::permissions(root_.path(), fs::perms::all);
    fs::permissions(foreign_run, fs::perms::all);
    const fs::path socket_path = foreign_run / ("Quorlane_FileOpen_" + std::to_string(kForeignUid));
    const int listening = raw_listen(socket_path);
    ASSERT_GE(listening, 0);
    fs::permissions(socket_path, fs::perms::all);

    env_.set("XDG_RUNTIME_DIR", foreign_run.string());
    const auto outcome = run_peer("ForeignSender", "foreign-sender");
    EXPECT_EQ(outcome.report, "started");
    EXPECT_EQ(outcome.exit_code, 0);

    // The peer connected, found the wrong owner and hung up without sending a byte.
    const int client = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(client, 0);
    char byte = 0;
    EXPECT_EQ(::recv(client, &byte, 1, 0), 0);
    ::close(client);
    ::close(listening);
}

TEST_F(InstanceTest, StaleSocketIsReplacedAndTheListenerEndsOnItsStopFlagAlone) {
    const fs::path socket_path = relay_pipe_name();
    ::close(raw_listen(socket_path));  // left behind by an instance that died
    ASSERT_TRUE(fs::exists(fs::symlink_status(socket_path)));

    ListenerThread listener;
    EXPECT_TRUE(send_paths_to_running_instance({"/fresh"}, "t"));
    std::string token;
    EXPECT_EQ(collect_relayed(1, &token), std::vector<fs::path>{"/fresh"});
    EXPECT_EQ(token, "t");

    EXPECT_TRUE(listener.stop(/*wake=*/false));
    EXPECT_FALSE(fs::exists(fs::symlink_status(socket_path)));
}

TEST_F(InstanceTest, SendingFailsForAnEmptyListAndWithoutAListener) {
    EXPECT_FALSE(send_paths_to_running_instance({}, "token"));
    EXPECT_FALSE(send_paths_to_running_instance({std::string("/not\xFFutf8")}, ""));
    EXPECT_FALSE(send_paths_to_running_instance({"/nobody/listens"}, ""));
    wake_relay_listener();  // nothing to wake: no effect
    EXPECT_FALSE(single_instance_relay().has_pending());
}

// ---- command line, relaunch, console ----------------------------------------------------------

TEST_F(InstanceTest, AutoUpdateLaunchReadsItsArgumentsAndOnlyLogsItsTokenKind) {
    const auto outcome = run_peer("CommandLine", "command-line", {"/AUTOUPDATE", kNonAsciiArgument});
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.report, "done");

    // This process has no "/AUTOUPDATE": nothing is logged.
    set_log_sink(&capture_line);
    EXPECT_FALSE(relaunch_unelevated());
    set_log_sink(nullptr);
    EXPECT_TRUE(take_captured_lines().empty());
    EXPECT_FALSE(continuing_elevated_after_update());
    attach_parent_console();
}

}  // namespace
}  // namespace quorlane::platform
