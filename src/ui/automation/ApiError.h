#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorlane::automation {

// Error numbers of automation operations (JSON-RPC server range).
enum class ApiErrorCode : std::int32_t {
    GRAPH_ERROR = -32000,
    PATH_OUT_OF_ROOT = -32001,
    NODE_NOT_FOUND = -32002,
    INVALID_NODE_TYPE = -32003,
    READ_ONLY_SESSION = -32004,
    CLOUD_CALL_CAP_EXCEEDED = -32005,
    CLOUD_NODE_NOT_ALLOWED = -32006,
    EVAL_TIMEOUT = -32007,
    EVAL_CANCELLED = -32008,
    PIN_NOT_FOUND = -32009,
    INCOMPATIBLE_PIN_TYPES = -32010,
    CYCLE_DETECTED = -32011,
    PLAN_REQUIRED = -32014,
    GRAPH_VERSION_CONFLICT = -32015,
    AMBIGUOUS_SELECTOR = -32016,
    INVALID_ADDRESS = -32017,
    CACHE_NOT_CURRENT = -32018,
    OPERATION_NOT_FOUND = -32019,
    BRIDGE_BUSY = -32020,
    EXPORT_COLLISION = -32022,
    STALE_OUTPUT_REJECTED = -32023,
    INVALID_PARAMS = -32024,
    DOCUMENT_DIRTY = -32025,
    DOCUMENT_UNTITLED = -32026,
    DOCUMENT_READ_ONLY = -32027,
    DOCUMENT_IO_ERROR = -32028,
    DOCUMENT_INCOMPATIBLE = -32029,
    INTERNAL_ERROR = -32098,
    SERVER_BUSY = -32099,
};

// The error of every automation operation. Built from a number and a message; the other fields keep
// their defaults until a caller sets them.
struct ApiError {
    std::int32_t code = 0;
    std::string message;
    std::string param_path;
    bool retryable = false;
    std::vector<std::string> allowed_values;
    std::string nearest_match;
    std::int64_t graph_version = -1;
    std::int64_t retry_after_ms = -1;

    ApiError(std::int32_t code_, std::string message_) : code(code_), message(std::move(message_)) {}
    ApiError(ApiErrorCode code_, std::string message_)
        : ApiError(static_cast<std::int32_t>(code_), std::move(message_)) {}
};

}  // namespace quorlane::automation
