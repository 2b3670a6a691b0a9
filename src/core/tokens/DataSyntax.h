#pragma once

// Reading and rewriting the references held in Export Data texts: variables ({client}) and export
// nodes named after an export fact ({data:export_path:Sprites}). Literal text, escaped tokens
// ("{{...}}"), column-name tokens, filters and "|or:" separators are never changed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/tokens/TokenExpressions.h"

namespace quorlane::data_syntax {

inline constexpr std::int32_t kNameReference = 0;    // a variable name
inline constexpr std::int32_t kExportReference = 1;  // an export node's label or Node ID

struct DataReference {
    std::int32_t kind = kNameReference;
    std::string head;

    friend bool operator==(const DataReference&, const DataReference&) = default;
};

inline constexpr std::int32_t kVariableRename = 0;
inline constexpr std::int32_t kLabelRename = 1;
inline constexpr std::int32_t kNodeIdRename = 2;

struct ReferenceRename {
    std::int32_t kind = kVariableRename;
    std::string old_text;
    std::string new_text;
};

// The table's column names; empty when the text has none.
using ColumnNames = std::span<const std::string>;

// The references of `text`, each (kind, head) once, in order of first occurrence.
std::vector<DataReference> collect_references(std::string_view text, ColumnNames columns = {});

// Rewrites the export-kind references: `map` receives each export name; an answer that differs, is
// not empty, not all digits and holds no line break, "{", "|" or "}" replaces it.
std::string map_exporter_references(std::string_view text,
                                    const std::function<std::optional<std::string>(std::string_view)>& map,
                                    ColumnNames columns = {});

// Applies one rename of a variable (name-kind references) or of a label (export-kind references).
// Unchanged when old and new are equal, the new text is not referenceable, or the kind is Node ID.
std::string rewrite_references(std::string_view text, const ReferenceRename& rename, ColumnNames columns = {});

// Whether `text` may be the new name of a rename of `kind`: a variable name that is no built-in
// token; a label that is not empty, not all digits and holds no line break, "{", "|" or "}"; a node
// id stem followed by digits.
bool is_referenceable_name(std::int32_t kind, std::string_view text);

// The index of the "}" closing a data-syntax token whose "{" is at `open`, or nothing when no token
// starts there (a body must hold no "{" or line break and be a name, a name followed by ":" or "|",
// a label subject, or a column name).
std::optional<std::size_t> find_token_end(std::string_view text, std::size_t open, ColumnNames columns = {});

// Rewrites each alternative's subject of each data-syntax token through `map`, keeping escaped
// tokens "{{...}}", column-name tokens and all other text as written. Tokens are found by
// find_token_end.
std::string map_token_subjects(std::string_view text, ColumnNames columns, const tokens::SubjectMap& map);

// The same with the broader brace rule of node references: any "{" + body + "}" whose body holds
// no "{" or line break is a token (escaped "{{...}}" and column-name bodies excepted).
std::string map_brace_subjects(std::string_view text, ColumnNames columns, const tokens::SubjectMap& map);

}  // namespace quorlane::data_syntax
