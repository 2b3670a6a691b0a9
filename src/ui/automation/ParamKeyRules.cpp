#include "ui/automation/ParamKeyRules.h"

namespace quorlane::automation::detail {

bool is_color_param_key(std::string_view key) {
    for (std::uint8_t kind = 0; kind < kScalarTwinKindCount; ++kind) {
        if (const auto fixed = scalar_twin_param_key(kind); fixed && key == *fixed) return true;
    }
    const auto dynamic = classify_dynamic_list_key(key);
    return dynamic && dynamic->kind == 5;
}

}  // namespace quorlane::automation::detail
