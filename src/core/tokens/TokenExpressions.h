#pragma once

// The expression between the braces of a token: alternatives separated by "|or:", each a subject
// followed by "|filter" names; the subject grammar ({index:N}, {tag:key}, node tokens); the nine
// filters; and the walk over the brace groups of a template.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorlane::tokens {

// Which filters an expression may use: file names and text fields, or the Export Data syntax
// (which also admits "backslash" and "relative").
enum class TokenMode : std::int32_t { file_name = 0, export_data = 1 };

struct TokenFilter {
    std::string_view name;
    std::string_view label;  // shown in the picker
    bool export_data_only = false;
};

// upper, lower, snake, kebab, pascal, camel, identifier, backslash, relative, in this order.
std::span<const TokenFilter> token_filters();

// One alternative of an expression.
struct TokenAlternative {
    std::string subject;                         // up to the first '|'
    std::string filter_text;                     // from the first '|' on, as written
    std::vector<std::string> filters;            // applied, in written order
    std::vector<std::string> data_only_filters;  // Export-Data-only names written outside Export Data
    std::vector<std::string> unknown_filters;    // names that are no filter (empty names included)
};

TokenAlternative parse_alternative(std::string_view text, TokenMode mode);
// The body cut at every "|or:" (empty pieces included), each piece parsed as an alternative.
std::vector<TokenAlternative> parse_fallback_chain(std::string_view body, TokenMode mode);

// A parsed subject. `name` is "tag:<key>" for a valid tag subject, the whole subject for a node-token
// subject with a ':' suffix, else the text before the first ':'.
struct ParsedToken {
    std::string name;
    std::uint32_t pad = 0;  // the N of {index:N}
    bool is_tag = false;
    std::string tag_key;
};

// Parses `subject` into `out` (reset first). The only error is
// "Invalid {index:N}: N must be a canonical decimal in 1..10.".
std::optional<std::string> parse_token(std::string_view subject, ParsedToken& out);

// The two folders the "relative" filter reads; empty outside Export Data.
struct FilterFolders {
    std::string_view output_folder;   // folder of the file being written
    std::string_view project_folder;  // folder of the document
};

// One filter applied to `text`; a name outside the filter table leaves the text unchanged.
std::string apply_token_filter(std::string_view filter, std::string_view text, const FilterFolders& folders = {});
// The alternative's usable filters applied in order; unknown and data-only names are skipped.
std::string apply_filters(const TokenAlternative& alternative, std::string_view text,
                          const FilterFolders& folders = {});

// Maps an alternative's subject to a replacement, or nothing to keep it.
using SubjectMap = std::function<std::optional<std::string>(std::string_view subject)>;

// The body with each alternative's subject replaced where `map` gives a text; filters and "|or:"
// separators are kept as written.
std::string rewrite_chain_subjects(std::string_view body, const SubjectMap& map);

// One brace group of a template: "{" at `open`, the first "}" after it at `close`.
struct TemplateGroup {
    std::size_t open = 0;
    std::size_t close = 0;
    std::string_view body;
};

// Calls `visit` for each brace group of a template, in order. Groups do not nest and braces have no
// escape; the walk stops at a "{" that is the last byte or has no "}" after it.
void for_each_template_group(std::string_view text, const std::function<void(const TemplateGroup&)>& visit);
// The template with each group's body replaced by `map_body`'s answer; all other text is copied.
std::string map_template_groups(std::string_view text,
                                const std::function<std::string(std::string_view body)>& map_body);

}  // namespace quorlane::tokens

namespace quorlane {

// The template with every alternative's subject of every brace group mapped through `map`.
std::string map_template_tokens(std::string_view text, const tokens::SubjectMap& map);

}  // namespace quorlane
