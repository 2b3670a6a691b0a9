#include "core/naming/PresentationRoutePolicy.h"

namespace quorlane {

bool has_source_route_policy(NodeType type) {
    switch (type) {
        case NodeType::IMAGE_IN:
        case NodeType::SVG_IMPORT:
        case NodeType::IMAGE_FOLDER:
        case NodeType::CRYPTOMATTE:
        case NodeType::CANVAS:
        case NodeType::SHAPE:
        case NodeType::GRADIENT:
        case NodeType::NOISE:
        case NodeType::PATTERN:
        case NodeType::ROTO:
        case NodeType::AI_TEXT_TO_IMAGE:
        case NodeType::TRIM_SHEET:
        case NodeType::UV_GRID:
            return true;
        default:
            return false;
    }
}

}  // namespace quorlane
