#pragma once

#include <filesystem>
#include <string>

namespace quorlane::test {

// A fresh, uniquely named folder under the system temp folder, removed with its contents on destruction.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "quorlane_test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

// Writes bytes to a file, creating parent folders.
void write_file(const std::filesystem::path& path, const std::string& bytes);
// Reads a whole file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// Folder holding the build's executables (QUORLANE_TEST_BINARY_DIR, set by CTest).
std::filesystem::path binary_dir();

}  // namespace quorlane::test
