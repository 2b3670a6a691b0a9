#pragma once

#include <functional>

namespace quorlane {

// The branches the entry can take; an empty callable means the branch is not available.
struct MainCallbacks {
    std::function<void()> dump_schemas;
    std::function<void()> dump_write_contracts;
    std::function<int(int, char**)> run_headless;
    std::function<bool(int, char**)> forward_to_running_instance;
    std::function<void()> start_open_listener;
    std::function<void()> stop_open_listener;
    std::function<int(int, char**)> run_gui;
};

// Chooses between the dump switches, the headless runner and the GUI; returns the exit code.
int dispatch_command_line(int argc, char** argv, const MainCallbacks& callbacks);

// True when QUORLANE_ALLOW_CRASH_TEST is "1" and "--crash-test=" names abort, terminate or
// access-violation; arms the crash test and takes QUORLANE_CRASH_TEST_APP_DATA when absolute.
bool parse_crash_test_switch(int argc, char** argv);

// The GUI lifetime: 0 after a normal shut-down, 2 when the application failed to initialise.
int run_gui(int argc, char** argv);

// Starts the single-instance relay listener thread (at most once per process).
void start_open_listener();
// Stops and joins the listener thread; does nothing when none runs.
void stop_open_listener();
// Sends the existing launch paths of the command line to the running instance.
bool forward_to_running_instance(int argc, char** argv);

}  // namespace quorlane
