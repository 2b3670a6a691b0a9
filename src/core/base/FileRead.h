#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace quorlane {

enum class FileReadStatus : std::uint8_t {
    ok = 0,
    open_failed = 1,  // the file could not be opened for reading
    read_failed = 2,  // opened, but reading stopped on an error (a folder, say)
};

struct FileText {
    FileReadStatus status = FileReadStatus::open_failed;
    std::string bytes;  // the whole file when status is ok, else empty
};

// Reads a whole file as bytes; never throws for input errors.
FileText read_file_text(const std::filesystem::path& path);

}  // namespace quorlane
