#include "app/App.h"

#include <iostream>

App::App() = default;
App::~App() = default;

bool App::init() {
    // The desktop window is not part of this build yet; only the headless runner is.
    std::cerr << "quorlane: the desktop interface is not available in this build. "
                 "Run `quorlane help` for the command-line subcommands.\n";
    return false;
}

void App::run() {
    if (requested_crash_test) {
        const auto kind = *requested_crash_test;
        requested_crash_test.reset();
        quorlane::crash::run_crash_test(kind);
    }
}

void App::shutdown() {}
