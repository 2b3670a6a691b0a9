#include "core/base/FileRead.h"

#include <fstream>

namespace quorlane {

FileText read_file_text(const std::filesystem::path& path) {
    FileText result;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return result;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        result.bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) {
        result.bytes.clear();
        result.status = FileReadStatus::read_failed;
        return result;
    }
    result.status = FileReadStatus::ok;
    return result;
}

}  // namespace quorlane
