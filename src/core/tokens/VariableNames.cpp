#include "core/tokens/VariableNames.h"

#include "core/tokens/TokenTable.h"

namespace quorlane {
namespace {

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
char to_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (to_lower(a[i]) != to_lower(b[i])) return false;
    }
    return true;
}

std::string in_quotes(std::string_view name) {
    return "'" + std::string(name) + "'";
}

}  // namespace

Result<void, std::string> validate_variable_name(std::string_view name, VariableScope scope, const VariableStore& store,
                                                 std::string* warning) {
    if (name.empty()) return std::string("Variable name cannot be empty");
    if (!is_letter(name[0]) && name[0] != '_') return in_quotes(name) + " must start with a letter or underscore";
    for (char c : name) {
        if (!is_letter(c) && !is_digit(c) && c != '_') {
            return in_quotes(name) + " may contain only letters, digits, and underscores";
        }
    }
    if (is_reserved_token_name(name))
        return in_quotes(name) + " is a built-in token and can't be used as a variable name";
    const auto scope_index = static_cast<std::int32_t>(scope);
    if (store.find(name, scope_index) != nullptr) {
        return "A variable named " + in_quotes(name) + " already exists in this scope";
    }
    if (warning != nullptr) {
        for (const VariableRecord& record : store.scope_list(scope_index)) {
            if (record.name != name && equal_ignoring_case(record.name, name)) {
                *warning =
                    "A variable named " + in_quotes(record.name) + " differs from " + in_quotes(name) + " only by case";
                break;
            }
        }
    }
    return Result<void, std::string>::success();
}

}  // namespace quorlane
