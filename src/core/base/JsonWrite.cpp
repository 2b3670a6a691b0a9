#include "core/base/JsonWrite.h"

#include <nlohmann/json.hpp>

namespace quorlane {

std::optional<std::string> json_file_text(const nlohmann::json& value) {
    try {
        std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::strict);
        text.push_back('\n');
        return text;
    } catch (const nlohmann::json::type_error&) {
        return std::nullopt;
    }
}

}  // namespace quorlane
