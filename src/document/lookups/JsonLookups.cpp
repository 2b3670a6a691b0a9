#include "document/lookups/JsonLookups.h"

#include <nlohmann/json.hpp>

namespace quorlane {
namespace {

const nlohmann::json* member(const nlohmann::json& value, const char* key) {
    if (!value.is_object()) return nullptr;
    const auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

}  // namespace

void json_update_bool(const nlohmann::json& value, const char* key, bool& target) {
    const nlohmann::json* found = member(value, key);
    if (found != nullptr && found->is_boolean()) target = found->get<bool>();
}

void json_update_string(const nlohmann::json& value, const char* key, std::string& target) {
    const nlohmann::json* found = member(value, key);
    if (found != nullptr && found->is_string()) target = found->get_ref<const std::string&>();
}

}  // namespace quorlane
