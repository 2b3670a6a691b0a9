#include "core/tokens/TokenizedPath.h"

#include "core/base/TextConvert.h"
#include "core/tokens/TokenContext.h"
#include "core/tokens/VariableExpansion.h"
#include "core/tokens/VariableStore.h"

namespace quorlane {

std::string resolve_tokenized_path(std::string_view text, const std::filesystem::path& document,
                                   const VariableStore* store) {
    if (text.find('{') == std::string_view::npos) return std::string(text);
    TokenContext context;
    if (document.empty()) {
        context.graph = "untitled";
    } else {
        context.graph = to_utf8(document.stem());
        context.project_dir = to_utf8(document.parent_path());
    }
    VariableExpansion expansion = expand_variables(text, context, store != nullptr ? *store : empty_variable_store());
    return expansion.error ? std::string() : std::move(expansion.text);
}

}  // namespace quorlane
