#include "platform/MemoryStatus.h"

#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace quorlane::platform {
namespace {

std::optional<std::uint64_t> parse_u64(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n')) text.remove_suffix(1);
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::string> read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// "Key:   123 kB" lines (/proc/meminfo, /proc/self/status) -> bytes per key.
std::map<std::string, std::uint64_t, std::less<>> read_kib_table(const std::filesystem::path& path) {
    std::map<std::string, std::uint64_t, std::less<>> table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string_view value = std::string_view(line).substr(colon + 1);
        const auto unit = value.find(" kB");
        if (unit == std::string_view::npos) continue;
        if (auto kib = parse_u64(value.substr(0, unit)); kib && *kib <= UINT64_MAX / 1024) {
            table.emplace(line.substr(0, colon), *kib * 1024);
        }
    }
    return table;
}

template <typename Table>
bool lookup(const Table& table, std::string_view key, std::uint64_t& out) {
    auto it = table.find(key);
    if (it == table.end()) return false;
    out = it->second;
    return true;
}

// Undoes the octal escapes (\040 and the like) of /proc/self/mountinfo fields.
std::string unescape_mount_field(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const auto digits = field.substr(i + 1, 3);
            int value = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 8);
            if (ec == std::errc{} && end == digits.data() + digits.size()) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

std::optional<std::filesystem::path> cgroup2_mount_point(const std::filesystem::path& mountinfo) {
    std::ifstream in(mountinfo);
    std::string line;
    while (std::getline(in, line)) {
        const auto separator = line.find(" - ");
        if (separator == std::string::npos) continue;
        std::istringstream tail(line.substr(separator + 3));
        std::string fs_type;
        tail >> fs_type;
        if (fs_type != "cgroup2") continue;
        std::istringstream head(line.substr(0, separator));
        std::string id, parent, device, root, mount_point;
        if (head >> id >> parent >> device >> root >> mount_point) return std::filesystem::path(unescape_mount_field(mount_point));
    }
    return std::nullopt;
}

// The unified-hierarchy path of this process ("0::/a/b" -> "a/b").
std::optional<std::filesystem::path> unified_cgroup_path(const std::filesystem::path& process_cgroup) {
    std::ifstream in(process_cgroup);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("0::", 0) != 0) continue;
        return std::filesystem::path(line.substr(3)).relative_path();
    }
    return std::nullopt;
}

struct CgroupLimit {
    std::uint64_t limit = 0;
    std::uint64_t usage = 0;
};

std::optional<CgroupLimit> tightest_cgroup_limit(const MemorySources& sources) {
    const auto mount = cgroup2_mount_point(sources.mountinfo);
    const auto relative = unified_cgroup_path(sources.process_cgroup);
    if (!mount || !relative) return std::nullopt;
    std::error_code ec;
    std::filesystem::path folder = (*mount / *relative).lexically_normal();
    // Inside a cgroup namespace the listed path may not exist below the mount: start at its root.
    if (relative->empty() || !std::filesystem::is_directory(folder, ec)) folder = *mount;

    std::optional<CgroupLimit> best;
    std::filesystem::path level = folder;
    for (int depth = 0; depth < 64; ++depth) {
        const auto max_text = read_text(level / "memory.max");
        const auto current_text = read_text(level / "memory.current");
        if (max_text && current_text) {
            const auto limit = parse_u64(*max_text);  // "max" means no limit at this level
            const auto usage = parse_u64(*current_text);
            if (limit && *limit > 0 && usage && (!best || *limit < best->limit)) best = CgroupLimit{*limit, *usage};
        }
        if (level == *mount || level.parent_path() == level) break;
        level = level.parent_path();
    }
    return best;
}

}  // namespace

SystemMemory system_memory_from(const MemorySources& sources) {
    SystemMemory memory;
    const auto table = read_kib_table(sources.meminfo);
    memory.physical_known = lookup(table, "MemTotal", memory.total_physical) &&
                            lookup(table, "MemAvailable", memory.available_physical);
    if (!memory.physical_known) memory.total_physical = memory.available_physical = 0;

    const bool commit_read =
        lookup(table, "Committed_AS", memory.commit_total) && lookup(table, "CommitLimit", memory.commit_limit);
    if (!commit_read) {
        memory.commit_total = memory.commit_limit = 0;
    } else {
        const auto policy = read_text(sources.overcommit_memory);
        memory.commit_known = policy && parse_u64(*policy) == 2u;
    }
    return memory;
}

MemoryStatus memory_status_from(const MemorySources& sources) {
    MemoryStatus status;
    status.system = system_memory_from(sources);

    const auto table = read_kib_table(sources.process_status);
    status.process_known = lookup(table, "VmRSS", status.process_working_set) &&
                           lookup(table, "RssAnon", status.process_private_bytes);
    if (!status.process_known) status.process_working_set = status.process_private_bytes = 0;

    status.commit_usable = status.system.commit_known;

    if (status.process_known) {
        if (const auto limit = tightest_cgroup_limit(sources)) {
            status.job_limit = limit->limit;
            status.job_usage = limit->usage;
            status.job_limit_known = true;
        }
    }
    return status;
}

std::uint64_t total_physical_memory() { return system_memory().total_physical; }

SystemMemory system_memory() { return system_memory_from(MemorySources{}); }

MemoryStatus memory_status() { return memory_status_from(MemorySources{}); }

}  // namespace quorlane::platform
