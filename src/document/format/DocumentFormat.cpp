#include "document/format/DocumentFormat.h"

#include <array>

#include <nlohmann/json.hpp>

namespace quorlane {
namespace {

constexpr std::array<std::string_view, 6> kPersistedSystemKeys = {
    "_active_cache", "_fp_state", "_export_output_fp", "_export_paths_fp", "_export_ok_msg", "_presentation_state",
};

constexpr std::array<std::string_view, 7> kListFields = {"pos", "r", "g", "b", "a", "gray", "mid"};

}  // namespace

ParamPersistence system_param_persistence(std::string_view key) {
    if (key.empty() || key.front() != '_') return ParamPersistence::USER;
    for (const std::string_view persisted : kPersistedSystemKeys) {
        if (key == persisted) return ParamPersistence::SYSTEM_PERSISTED;
    }
    return ParamPersistence::SYSTEM_TRANSIENT;
}

bool is_system_param_key(std::string_view key) {
    return system_param_persistence(key) != ParamPersistence::USER;
}

bool is_transient_system_param_key(std::string_view key) {
    return system_param_persistence(key) == ParamPersistence::SYSTEM_TRANSIENT;
}

std::optional<DynamicListKey> classify_dynamic_list_key(std::string_view key) {
    if (key == "hue_path") return DynamicListKey{7, -1};
    if (key.size() < 4 || key[0] != 's' || key[1] < '0' || key[1] > '7' || key[2] != '_') return std::nullopt;
    const std::string_view field = key.substr(3);
    for (std::size_t kind = 0; kind < kListFields.size(); ++kind) {
        if (field == kListFields[kind]) return DynamicListKey{static_cast<std::int32_t>(kind), key[1] - '0'};
    }
    return std::nullopt;
}

const nlohmann::json& static_empty_json_array() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

const nlohmann::json& json_array_or_empty(const nlohmann::json& value, std::string_view key) {
    if (!value.is_object()) return static_empty_json_array();
    const auto found = value.find(key);
    if (found == value.end() || !found->is_array()) return static_empty_json_array();
    return *found;
}

std::string document_text(const nlohmann::json& document) {
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::strict);
}

}  // namespace quorlane
