#include "core/naming/PresentationRoutePolicy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "core/catalog/NodeType.h"

namespace quorlane {
namespace {

TEST(PresentationRoutePolicy, ExactlyTheReadingAndGeneratingTypesAreSources) {
    const std::set<NodeType> expected = {
        NodeType::IMAGE_IN,  NodeType::SVG_IMPORT, NodeType::IMAGE_FOLDER, NodeType::CRYPTOMATTE, NodeType::CANVAS,
        NodeType::SHAPE,     NodeType::GRADIENT,   NodeType::NOISE,        NodeType::PATTERN,     NodeType::ROTO,
        NodeType::AI_TEXT_TO_IMAGE, NodeType::TRIM_SHEET, NodeType::UV_GRID,
    };
    std::set<NodeType> found;
    for (std::int32_t value = -1; value <= kNodeTypeCount; ++value) {
        const auto type = static_cast<NodeType>(value);
        if (has_source_route_policy(type)) found.insert(type);
    }
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace quorlane
