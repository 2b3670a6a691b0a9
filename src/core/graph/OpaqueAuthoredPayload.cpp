#include "core/graph/OpaqueAuthoredPayload.h"

#include <utility>

namespace quorlane {

OpaqueAuthoredPayload make_opaque_authored_payload(nlohmann::json value, std::string reason) {
    OpaqueAuthoredPayload payload;
    payload.reason = std::move(reason);
    try {
        payload.compact_bytes = value.dump().size();
    } catch (const nlohmann::json::type_error&) {
        payload.compact_bytes = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
        return payload;
    }
    if (payload.compact_bytes <= kMaxOpaquePayloadBytes) {
        payload.value = std::move(value);
        payload.kept = true;
    }
    return payload;
}

}  // namespace quorlane
