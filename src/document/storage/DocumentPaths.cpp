#include "document/storage/DocumentPaths.h"

#include <system_error>

#include "core/base/TextConvert.h"
#include "core/tokens/TokenizedPath.h"
#include "platform/AppFolders.h"

namespace quorlane {

namespace fs = std::filesystem;

fs::path document_data_root_for(const fs::path& document) {
    if (!document.empty()) return document_data_folder_for(document);
    return platform::get_app_data_dir() / "unsaved_data" / "global";
}

std::string expand_user_home_path(std::string_view text) {
    return expand_user_home_path(text, platform::user_profile_dir());
}

std::string expand_user_home_path(std::string_view text, const fs::path& profile) {
    if (text.empty() || text[0] != '~') return std::string(text);
    if (text.size() > 1 && text[1] != '/' && text[1] != '\\') return std::string(text);
    if (profile.empty()) return std::string(text);
    std::string home = to_utf8(profile);
    while (!home.empty() && (home.back() == '/' || home.back() == '\\')) home.pop_back();
    home.append(text.substr(1));
    return home;
}

bool path_exists_for_role(const fs::path& path, std::int32_t role) {
    if (path.empty()) return false;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) return false;
    if (role == kFolderPathRole) return fs::is_directory(status);
    return fs::exists(status);
}

fs::path resolve_input_path(std::string_view text, const fs::path& document, std::int32_t role,
                            const VariableStore* variables, bool expand_tokens) {
    if (text.empty()) return {};
    const std::string expanded = expand_tokens
                                     ? expand_user_home_path(resolve_tokenized_path(text, document, variables))
                                     : expand_user_home_path(text);
    fs::path path = utf8_to_wide(expanded);
    if (path.is_relative() && document.has_parent_path()) {
        fs::path candidate = document_data_folder_for(document) / path;
        if (path_exists_for_role(candidate, role)) return candidate;
        return document.parent_path() / path;
    }
    return path;
}

bool folder_contains_path(const fs::path& folder, const fs::path& path) {
    if (folder.empty() || path.empty()) return false;
    return path_is_within(path.lexically_normal(), folder.lexically_normal());
}

PathClassification classify_path_value(std::string_view text, const fs::path& document, const fs::path& alt_document,
                                       std::int32_t role, const VariableStore* variables) {
    PathClassification result;
    if (text.empty()) return result;
    result.resolved_path = resolve_input_path(text, document, role, variables, true).lexically_normal();
    result.resolved_path_alt = resolve_input_path(text, alt_document, role, variables, true).lexically_normal();
    result.exists = path_exists_for_role(result.resolved_path, role);
    result.exists_alt = path_exists_for_role(result.resolved_path_alt, role);

    const std::size_t open = text.find('{');
    if (open != std::string_view::npos && text.find('}', open + 1) != std::string_view::npos) {
        result.status = PathStatus::templated;
        return result;
    }
    const fs::path data_folder = document_data_folder_for(document);
    const fs::path literal = utf8_to_wide(expand_user_home_path(text));
    if (!literal.is_absolute()) {
        result.status = folder_contains_path(data_folder, result.resolved_path) ? PathStatus::in_data_folder
                                                                                : PathStatus::relative_outside;
    } else {
        result.status =
            folder_contains_path(data_folder, literal) ? PathStatus::in_data_folder : PathStatus::absolute_outside;
    }
    return result;
}

}  // namespace quorlane
