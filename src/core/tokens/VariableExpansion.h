#pragma once

// Expansion of texts that hold built-in tokens and variables in braces, with cycle detection, a
// nesting depth of 32, a 1 MiB output budget and 4096-group / 4096-substitution limits; and the
// renaming of a variable inside such texts.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlane {

struct TokenContext;
class VariableStore;

inline constexpr std::size_t kExpansionByteBudget = 1048576;
inline constexpr int kVariableNestingLimit = 32;
inline constexpr std::size_t kExpansionGroupLimit = 4096;

struct VariableExpansion {
    std::string text;                         // empty when `error` is set
    std::vector<std::string> variables_used;  // ascending, no duplicates; filled even on failure
    std::vector<std::string> notes;           // notes in order; the error is the last one
    std::optional<std::string> error;
};

// Expands tokens and variables of `text`. With `before_write`, tokens that have a value only while
// a file is written stay as typed. Unknown groups are written back as typed.
VariableExpansion expand_variables(std::string_view text, const TokenContext& context, const VariableStore& store,
                                   bool before_write = false);

struct VariableReferenceExpansion {
    bool ok = true;
    std::string text;   // empty when !ok
    std::string error;  // empty when ok
};

// Replaces variable references by their expanded values and leaves every token as typed, so that two
// stores give equal results exactly when every variable the text reaches expands alike. A text
// without "{" comes back unchanged.
VariableReferenceExpansion expand_variable_references(std::string_view text, const VariableStore& store);

// The variable an alternative's subject names ("old:3" names old), or empty text when it names a
// built-in token, a tag, or is no plain name.
std::string variable_reference_name(std::string_view subject);

// The template with its references to variable `old_name` renamed to `new_name` ({old|upper} ->
// {new|upper}, {old:3} -> {new:3}). Unchanged when the names are equal, `old_name` is empty, or
// `new_name` is no plain variable name.
std::string rewrite_filename_variable(std::string_view text, std::string_view old_name, std::string_view new_name);

}  // namespace quorlane
