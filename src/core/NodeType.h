#pragma once

#include <cstdint>

namespace quorlane {

// Node type numbers as stored in documents and used as table indices (0..130).
enum class NodeType : int32_t {
    EXPORT_BATCH = 17,
    EXPORT_IMAGE = 18,
    IMAGE_FOLDER = 88,
    TAG = 106,
    TEXTURE_SET_FOLDER = 114,
    EXPORT_TEXTURE_SET = 115,
    EXPORT_DATA = 119,
};

}  // namespace quorlane
