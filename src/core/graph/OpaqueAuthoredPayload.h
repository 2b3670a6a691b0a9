#pragma once

// Authored content a node stored that could not be read (a pixel document, say), kept verbatim so
// that the next save writes it back unchanged.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace quorlane {

// Largest compact JSON text of a payload that is kept.
inline constexpr std::uint64_t kMaxOpaquePayloadBytes = 134217728;

struct OpaqueAuthoredPayload {
    nlohmann::json value;             // the stored JSON; null when not kept
    bool kept = false;                // written back by the next save
    std::uint64_t compact_bytes = 0;  // size of the value's compact JSON text
    std::string reason;               // why reading it failed
};

// Keeps `value` when its compact text can be made with strict UTF-8 and is at most
// kMaxOpaquePayloadBytes long. Otherwise the payload holds no value and is not kept; for invalid
// UTF-8 the size is that of the text with the invalid bytes replaced.
OpaqueAuthoredPayload make_opaque_authored_payload(nlohmann::json value, std::string reason);

}  // namespace quorlane
