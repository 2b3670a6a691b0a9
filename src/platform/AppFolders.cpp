#include "platform/AppFolders.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/CrashTestState.h"

namespace quorlane::platform {
namespace {

constexpr const char* kProductFolder = "quorlane";

std::filesystem::path absolute_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path home_dir() {
    if (auto home = absolute_env("HOME"); !home.empty()) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    std::filesystem::path home(found->pw_dir);
    return home.is_absolute() ? home : std::filesystem::path{};
}

// $<variable>, else ~/<fallback>; empty when neither is usable.
std::filesystem::path xdg_base(const char* variable, const char* fallback) {
    if (auto base = absolute_env(variable); !base.empty()) return base;
    auto home = home_dir();
    return home.empty() ? home : home / fallback;
}

std::filesystem::path create_folder(std::filesystem::path folder, std::error_code& ec) {
    if (folder.empty()) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return folder;
    }
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace

const std::filesystem::path& user_profile_dir() {
    static const std::filesystem::path profile = home_dir();
    return profile;
}

std::filesystem::path get_app_data_dir_ec(std::error_code& ec) {
    ec.clear();
    std::filesystem::path folder = crash_test_app_data_override();
    if (folder.empty()) {
        auto base = xdg_base("XDG_CONFIG_HOME", ".config");
        if (!base.empty()) folder = base / kProductFolder;
    }
    return create_folder(std::move(folder), ec);
}

std::filesystem::path get_app_data_dir() {
    std::error_code ec;
    auto folder = get_app_data_dir_ec(ec);
    if (ec) throw std::filesystem::filesystem_error("get_app_data_dir", folder, ec);
    return folder;
}

std::filesystem::path get_cache_dir(std::error_code& ec) {
    ec.clear();
    std::filesystem::path folder;
    if (auto override_folder = crash_test_app_data_override(); !override_folder.empty()) {
        folder = override_folder / "cache";
    } else if (auto base = xdg_base("XDG_CACHE_HOME", ".cache"); !base.empty()) {
        folder = base / kProductFolder / "cache";
    }
    return create_folder(std::move(folder), ec);
}

std::filesystem::path get_cache_dir() {
    std::error_code ec;
    auto folder = get_cache_dir(ec);
    return ec ? std::filesystem::path{} : folder;
}

}  // namespace quorlane::platform
