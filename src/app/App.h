#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "services/crash/CrashTest.h"

// The application object: owns the window, the evaluator and the panels for one GUI run.
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Start-up sequence; false when the application cannot start (the process then exits with 2).
    bool init();
    // Main loop; returns when the main window is asked to close.
    void run();
    // Orderly shut-down; called once after run().
    void shutdown();

    std::filesystem::path pending_open_path;
    std::vector<std::filesystem::path> pending_import_paths;
    std::optional<quorlane::crash::CrashTestKind> requested_crash_test;
};
