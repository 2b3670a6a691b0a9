#pragma once

#include <filesystem>

namespace quorlane::platform {

// Process-wide crash-test state. The entry sets it once at start-up, before any folder is asked for
// and before any other thread starts; the platform layer reads it.

// Set when a crash test was armed on the command line.
void set_crash_test_armed(bool armed);
bool crash_test_armed();

// Folder that replaces the per-user application-data folder while set. An empty path clears it.
void set_crash_test_app_data_override(std::filesystem::path folder);
// The override, or an empty path when none is set.
std::filesystem::path crash_test_app_data_override();

}  // namespace quorlane::platform
