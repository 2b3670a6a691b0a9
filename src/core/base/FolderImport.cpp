#include "core/base/FolderImport.h"

#include <algorithm>

#include "core/base/TextConvert.h"

namespace quorlane::folder_import {
namespace {

namespace fs = std::filesystem;

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool has_wildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

void add_piece(FileFilter& filter, std::string piece) {
    if (piece.find_first_of("/\\") != std::string::npos) {
        const std::size_t dot = piece.rfind('.');
        if (dot != std::string::npos) filter.extensions.push_back(piece.substr(dot));
        return;
    }
    if (!has_wildcard(piece)) {
        const std::size_t dot = piece.rfind('.');
        filter.extensions.push_back(dot != std::string::npos ? piece.substr(dot) : "." + piece);
        return;
    }
    if (piece.front() == '.') piece.insert(piece.begin(), '*');
    if (piece == "*" || piece == "*.*") {
        filter.match_all = true;
        return;
    }
    if (piece.size() > 2 && piece.rfind('.') == 1 && piece[0] == '*' && !has_wildcard(piece.substr(2))) {
        filter.extensions.push_back(piece.substr(1));
        return;
    }
    filter.patterns.push_back(std::move(piece));
}

std::size_t utf8_char_length(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

bool skipped_folder(const fs::path& folder) {
    const std::string name = to_utf8(folder.filename());
    return name == ".quor_data" || name == ".quor_cache" || name == "_data" || (!name.empty() && name[0] == '.');
}

// Hands one entry to the visitor when it is a listed file; false to stop.
bool offer(const fs::directory_entry& entry, const FileFilter& filter,
           const std::function<bool(const fs::directory_entry&)>& visit) {
    std::error_code error;
    if (!entry.is_regular_file(error)) return true;
    const std::string name = to_utf8(entry.path().filename());
    if (name.empty() || name[0] == '.' || !filter.matches_type(name)) return true;
    return visit(entry);
}

}  // namespace

FileFilter FileFilter::parse(std::string_view text) {
    FileFilter filter;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = trim_blanks(text.substr(start, end - start));
        if (!piece.empty()) add_piece(filter, ascii_lower(piece));
        start = end + 1;
    }
    if (filter.match_all || (filter.extensions.empty() && filter.patterns.empty())) {
        filter.match_all = true;
        filter.extensions.clear();
        filter.patterns.clear();
    }
    return filter;
}

bool FileFilter::matches_type(std::string_view file_name) const {
    if (match_all) return true;
    if (!extensions.empty()) {
        const std::size_t dot = file_name.rfind('.');
        if (dot != std::string_view::npos) {
            const std::string extension = ascii_lower(file_name.substr(dot));
            if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) return true;
        }
    }
    if (!patterns.empty()) {
        const std::string lower = ascii_lower(file_name);
        for (const std::string& pattern : patterns) {
            if (glob_match(pattern, lower)) return true;
        }
    }
    return false;
}

bool glob_match(std::string_view pattern, std::string_view text) {
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_text = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_text = t;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            t += utf8_char_length(text, t);
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            star_text += utf8_char_length(text, star_text);
            t = star_text;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::error_code walk_folder(const fs::path& root, const FileFilter& filter, bool recursive,
                            const std::function<bool(const fs::directory_entry&)>& visit) {
    std::error_code error;
    const auto options = fs::directory_options::skip_permission_denied;
    if (!recursive) {
        for (fs::directory_iterator it(root, options, error), end; !error && it != end; it.increment(error)) {
            if (!offer(*it, filter, visit)) return {};
        }
        return error;
    }
    for (fs::recursive_directory_iterator it(root, options, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind_error;
        if (it->is_directory(kind_error)) {
            if (skipped_folder(it->path())) it.disable_recursion_pending();
            continue;
        }
        if (!offer(*it, filter, visit)) return {};
    }
    return error;
}

std::vector<RelativeFileEntry> collect_relative_files(const fs::path& root, const FileFilter& filter, bool recursive) {
    std::vector<RelativeFileEntry> files;
    std::error_code error;
    if (!fs::is_directory(root, error)) return files;
    walk_folder(root, filter, recursive, [&](const fs::directory_entry& entry) {
        std::string relative = to_utf8(entry.path().lexically_relative(root));
        std::replace(relative.begin(), relative.end(), '\\', '/');
        if (!relative.empty()) files.push_back({entry.path(), std::move(relative)});
        return true;
    });
    std::sort(files.begin(), files.end(),
              [](const RelativeFileEntry& a, const RelativeFileEntry& b) { return a.relative < b.relative; });
    return files;
}

}  // namespace quorlane::folder_import
