#include "document/params/ParamSpecHelpers.h"

#include <nlohmann/json.hpp>

namespace quorlane {

std::string param_string_or(const nlohmann::json& params, std::string_view key, std::string_view fallback) {
    if (params.is_object()) {
        const auto found = params.find(key);
        if (found != params.end() && found->is_string()) return found->get<std::string>();
    }
    return std::string(fallback);
}

bool param_equals_spec_default(const ParamSpec& row, const nlohmann::json& value) {
    if (row.default_policy != OmitWhenDefault) return false;
    if (value.is_null()) return true;
    switch (row.type) {
        case ParamType::BOOL:
            return value.is_boolean() && value.get<bool>() == (row.default_bool != 0);
        case ParamType::STRING:
            return !value.is_string() || value.get_ref<const std::string&>().empty();
        case ParamType::JSON: {
            if (row.default_json.empty()) return false;
            const nlohmann::json parsed = nlohmann::json::parse(row.default_json, nullptr, false);
            return !parsed.is_discarded() && parsed == value;
        }
        case ParamType::INT:
        case ParamType::FLOAT:
        case ParamType::ENUM:
        case ParamType::COLOR_U8:
        case ParamType::COLOR_F:
        case ParamType::PIXELS_INT:
        case ParamType::PIXELS_FLOAT:
        case ParamType::SEED:
            return value.is_number() && value.get<double>() == row.default_num;
    }
    return false;
}

std::size_t strip_default_valued_params(ParamSpecSpan rows, nlohmann::json& params) {
    if (!params.is_object()) return 0;
    std::size_t removed = 0;
    for (const ParamSpec& row : rows) {
        if (row.default_policy != OmitWhenDefault) continue;
        const auto found = params.find(row.key);
        if (found != params.end() && param_equals_spec_default(row, *found)) {
            params.erase(found);
            ++removed;
        }
    }
    return removed;
}

bool is_alpha_component_spec(ParamSpecSpan rows, std::size_t index) {
    if (index >= rows.size()) return false;
    const ParamSpec& row = rows[index];
    if (row.key.ends_with("_a")) return true;
    if (row.color_group.empty()) return false;
    std::size_t run_before = 0;
    for (std::size_t i = index; i > 0 && rows[i - 1].color_group == row.color_group; --i) ++run_before;
    return run_before == 3;
}

std::int32_t wrap_to_three(std::int64_t n) {
    return static_cast<std::int32_t>(((n % 3) + 3) % 3);
}

}  // namespace quorlane
