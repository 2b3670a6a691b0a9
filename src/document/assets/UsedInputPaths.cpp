#include "document/assets/UsedInputPaths.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>
#include <utility>

#include "core/catalog/NodeType.h"
#include "core/params/PathParams.h"
#include "core/base/TextConvert.h"
#include "document/assets/DocumentAssetPlan.h"

namespace quorlane::document_path {
namespace {

using document_asset::AssetEntry;
using document_asset::AssetOrigin;

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

// Length of the root: a drive name ("C:") when there is one, then every separator after it.
std::size_t root_length(std::string_view text) {
    std::size_t n = 0;
    if (text.size() >= 2 && text[1] == ':' &&
        ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
        n = 2;
    }
    while (n < text.size() && is_separator(text[n])) ++n;
    return n;
}

std::string_view without_trailing_separators(std::string_view text) {
    const std::size_t root = root_length(text);
    while (text.size() > root && is_separator(text.back())) text.remove_suffix(1);
    return text;
}

// Splits a path without trailing separators into its parent (itself without trailing
// separators) and its last component.
std::pair<std::string_view, std::string_view> split_last(std::string_view text) {
    const std::size_t root = root_length(text);
    std::size_t cut = text.size();
    while (cut > root && !is_separator(text[cut - 1])) --cut;
    const std::string_view name = text.substr(cut);
    if (cut == root) return {text.substr(0, root), name};
    return {without_trailing_separators(text.substr(0, cut)), name};
}

// The path a row's names are taken from.
std::string name_source(const UsedInputPath& row) {
    if (!row.path.empty()) return row.path.string();
    return std::string(without_trailing_separators(row.display_text));
}

std::string lower_extension(std::string_view text) {
    const std::string_view name = split_last(without_trailing_separators(text)).second;
    if (name == "." || name == "..") return {};
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return ascii_lower(name.substr(dot));
}

bool is_listed(const AssetEntry& entry) {
    const bool generated = entry.origin == AssetOrigin::active_cache || entry.origin == AssetOrigin::node_data;
    if (generated || entry.value_text.empty() || !entry.is_input) return false;
    return is_input_path_param(entry.node_type, entry.param_key, entry.kind);
}

struct PendingUser {
    UsedInputUser user;
    std::string raw_text;
};

}  // namespace

std::string UsedInputPath::file_name() const {
    return std::string(split_last(name_source(*this)).second);
}

std::string UsedInputPath::folder_name() const {
    const std::string source = name_source(*this);
    return std::string(split_last(split_last(source).first).second);
}

std::filesystem::path strip_trailing_separators(const std::filesystem::path& path) {
    const std::string& text = path.native();
    const std::string_view stripped = without_trailing_separators(text);
    if (stripped.size() == text.size()) return path;
    return std::filesystem::path(std::string(stripped));
}

bool used_input_path_less(const UsedInputPath& a, const UsedInputPath& b) {
    const int by_name = ascii_lower(a.file_name()).compare(ascii_lower(b.file_name()));
    if (by_name != 0) return by_name < 0;
    const int by_folder = ascii_lower(a.folder_name()).compare(ascii_lower(b.folder_name()));
    if (by_folder != 0) return by_folder < 0;
    return a.display_text.compare(b.display_text) < 0;
}

std::vector<UsedInputPath> collect_used_input_paths(const document_asset::DocumentAssetPlan& plan) {
    std::vector<UsedInputPath> rows;
    if (plan.cancelled) return rows;

    std::vector<std::vector<PendingUser>> pending;
    std::map<std::string, std::size_t> row_of_key;
    for (const AssetEntry& entry : plan.entries) {
        if (!is_listed(entry)) continue;
        const std::filesystem::path stripped = strip_trailing_separators(entry.resolved_path);
        // Resolved paths group exactly (file names are case-sensitive here); unresolved texts
        // group by their exact text and never meet a resolved key.
        const std::string key = stripped.empty() ? "\x01raw:" + entry.value_text : stripped.native();
        auto [slot, added] = row_of_key.try_emplace(key, rows.size());
        if (added) {
            UsedInputPath row;
            row.path = stripped;
            row.target_kind = entry.role;
            if (entry.role == 0)
                row.extension = lower_extension(stripped.empty() ? entry.value_text : stripped.native());
            row.all_exist = entry.exists;
            rows.push_back(std::move(row));
            pending.emplace_back();
        }
        UsedInputPath& row = rows[slot->second];
        row.all_exist = row.all_exist && entry.exists;
        pending[slot->second].push_back(
            PendingUser{UsedInputUser{entry.node_id, static_cast<std::int32_t>(entry.node_type), entry.param_key},
                        entry.value_text});
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<PendingUser>& users = pending[i];
        std::stable_sort(users.begin(), users.end(),
                         [](const PendingUser& a, const PendingUser& b) { return a.user.node_id < b.user.node_id; });
        rows[i].display_text = users.front().raw_text;
        rows[i].users.reserve(users.size());
        for (PendingUser& user : users) rows[i].users.push_back(std::move(user.user));
    }
    std::stable_sort(rows.begin(), rows.end(), used_input_path_less);
    return rows;
}

}  // namespace quorlane::document_path
