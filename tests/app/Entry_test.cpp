#include "app/Entry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/CrashTestState.h"
#include "platform/RelayInbox.h"
#include "platform/SingleInstance.h"
#include "support/TempDir.h"

namespace quorlane {
namespace {

// Records which branch callables ran, in order.
class Dispatch : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "run");
        ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ::unsetenv("QUORLANE_ALLOW_CRASH_TEST");
        ::unsetenv("QUORLANE_CRASH_TEST_APP_DATA");
        callbacks_.dump_schemas = [this] { calls_.push_back("dump_schemas"); };
        callbacks_.dump_write_contracts = [this] { calls_.push_back("dump_write_contracts"); };
        callbacks_.run_headless = [this](int, char** argv) {
            calls_.push_back(std::string("headless:") + argv[1]);
            return 7;
        };
        callbacks_.forward_to_running_instance = [this](int, char**) {
            calls_.push_back("forward");
            return forward_result_;
        };
        callbacks_.start_open_listener = [this] { calls_.push_back("start_listener"); };
        callbacks_.stop_open_listener = [this] { calls_.push_back("stop_listener"); };
        callbacks_.run_gui = [this](int, char**) {
            calls_.push_back("gui");
            return 0;
        };
    }
    void TearDown() override {
        platform::release_single_instance_mutex();
        if (held_fd_ >= 0) ::close(held_fd_);
    }

    int dispatch(std::vector<std::string> args) {
        args.insert(args.begin(), "quorlane");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return dispatch_command_line(static_cast<int>(argv.size()), argv.data(), callbacks_);
    }

    // Takes the per-user lock as another instance would.
    void hold_lock_elsewhere() {
        held_fd_ = ::open(platform::single_instance_lock_path().c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(held_fd_, 0);
        ASSERT_EQ(::flock(held_fd_, LOCK_EX | LOCK_NB), 0);
    }

    bool lock_is_free() {
        const int fd = ::open(platform::single_instance_lock_path().c_str(), O_RDWR | O_CREAT, 0600);
        const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0) ::close(fd);
        return free;
    }

    test::TempDir dir_;
    MainCallbacks callbacks_;
    std::vector<std::string> calls_;
    bool forward_result_ = true;
    int held_fd_ = -1;
};

using Calls = std::vector<std::string>;

TEST_F(Dispatch, DumpSwitchAnywhereWinsAndFirstOneRuns) {
    EXPECT_EQ(dispatch({"image.png", "--dump-schemas", "--dump-write-contracts"}), 0);
    EXPECT_EQ(calls_, Calls{"dump_schemas"});
    calls_.clear();
    EXPECT_EQ(dispatch({"version", "--dump-write-contracts", "--dump-schemas"}), 0);
    EXPECT_EQ(calls_, Calls{"dump_write_contracts"});
}

TEST_F(Dispatch, OnlyTheFirstArgumentNamesAHeadlessWord) {
    EXPECT_EQ(dispatch({"version"}), 7);
    EXPECT_EQ(dispatch({"-h"}), 7);
    EXPECT_EQ(calls_, (Calls{"headless:version", "headless:-h"}));
    calls_.clear();
    EXPECT_EQ(dispatch({"doc.quor", "version"}), 0);
    EXPECT_EQ(calls_, (Calls{"start_listener", "gui", "stop_listener"}));

    callbacks_.run_headless = nullptr;
    EXPECT_EQ(dispatch({"info"}), 3);
}

TEST_F(Dispatch, FirstInstanceHoldsTheLockOverTheGuiAndReleasesItAfter) {
    callbacks_.run_gui = [this](int, char**) {
        calls_.push_back(lock_is_free() ? "gui-unlocked" : "gui-locked");
        return 0;
    };
    EXPECT_EQ(dispatch({}), 0);
    EXPECT_EQ(calls_, (Calls{"start_listener", "gui-locked", "stop_listener"}));
    EXPECT_TRUE(lock_is_free());

    callbacks_.run_gui = nullptr;
    EXPECT_EQ(dispatch({}), 2);
}

TEST_F(Dispatch, SecondInstanceForwardsOrReportsAndNeverStartsTheGui) {
    hold_lock_elsewhere();
    EXPECT_EQ(dispatch({"a.png"}), 0);
    EXPECT_EQ(calls_, Calls{"forward"});

    calls_.clear();
    forward_result_ = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(dispatch({}), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Quorlane is already running."), std::string::npos);
    EXPECT_EQ(calls_, Calls{"forward"});
}

TEST_F(Dispatch, ArmedCrashTestSkipsTheInstanceCheckAndListener) {
    hold_lock_elsewhere();
    ::setenv("QUORLANE_ALLOW_CRASH_TEST", "1", 1);
    ::setenv("QUORLANE_CRASH_TEST_APP_DATA", (dir_ / "crash-data").c_str(), 1);
    EXPECT_EQ(dispatch({"--crash-test=abort"}), 0);
    EXPECT_EQ(calls_, Calls{"gui"});
    EXPECT_TRUE(platform::crash_test_armed());
    EXPECT_EQ(platform::crash_test_app_data_override(), dir_ / "crash-data");
}

TEST_F(Dispatch, CrashTestSwitchNeedsExactAllowValueKindAndAbsoluteFolder) {
    struct Case {
        const char* allow;
        std::vector<std::string> args;
        bool armed;
    };
    const Case cases[] = {
        {"1", {"--crash-test=terminate"}, true},
        {"1", {"--crash-test=access-violation"}, true},
        {"1", {"--crash-test=fail-stop"}, false},
        {"1", {"--crash-test=bogus", "--crash-test=abort"}, false},
        {"1 ", {"--crash-test=abort"}, false},
        {"true", {"--crash-test=abort"}, false},
        {"1", {"x.png"}, false},
    };
    for (const Case& c : cases) {
        ::setenv("QUORLANE_ALLOW_CRASH_TEST", c.allow, 1);
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "quorlane");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        EXPECT_EQ(parse_crash_test_switch(static_cast<int>(argv.size()), argv.data()), c.armed) << c.args[0];
    }

    platform::set_crash_test_app_data_override({});
    ::setenv("QUORLANE_ALLOW_CRASH_TEST", "1", 1);
    ::setenv("QUORLANE_CRASH_TEST_APP_DATA", "relative/folder", 1);
    std::string arg0 = "quorlane", arg1 = "--crash-test=abort";
    char* argv[] = {arg0.data(), arg1.data()};
    EXPECT_TRUE(parse_crash_test_switch(2, argv));
    EXPECT_TRUE(platform::crash_test_app_data_override().empty());
}

TEST_F(Dispatch, ListenerReceivesForwardedPathsAndStopsPromptly) {
    ASSERT_TRUE(platform::acquire_single_instance_mutex());
    start_open_listener();
    test::write_file(dir_ / "pic é.png", "x");
    bool sent = false;
    for (int i = 0; i < 100 && !sent; ++i) {
        sent = platform::send_paths_to_running_instance({dir_ / "pic é.png"}, "");
        if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(sent);
    std::optional<platform::RelayMessage> message;
    for (int i = 0; i < 200 && !message; ++i) {
        message = platform::single_instance_relay().try_take_pending();
        if (!message) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->paths, std::vector<std::filesystem::path>{dir_ / "pic é.png"});
    stop_open_listener();
    stop_open_listener();  // a second stop finds no thread and does nothing
}

}  // namespace
}  // namespace quorlane
