#pragma once

// Which node types present their outputs as source artifacts: the images they read or generate
// start a presentation route of their own instead of carrying one over from their inputs.

#include "core/catalog/NodeType.h"

namespace quorlane {

// IMAGE_IN, SVG_IMPORT, IMAGE_FOLDER, CRYPTOMATTE, CANVAS, SHAPE, GRADIENT, NOISE, PATTERN, ROTO,
// AI_TEXT_TO_IMAGE, TRIM_SHEET and UV_GRID.
bool has_source_route_policy(NodeType type);

}  // namespace quorlane
