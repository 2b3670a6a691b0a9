#include "core/catalog/NodeIoKind.h"

#include <gtest/gtest.h>

namespace quorlane {
namespace {

TEST(NodeIoKind, NamesEachDomainAndUnknownForOtherValues) {
    EXPECT_EQ(node_io_kind_name(NodeIoKind::input), "input");
    EXPECT_EQ(node_io_kind_name(NodeIoKind::output), "output");
    EXPECT_EQ(node_io_kind_name(NodeIoKind::param), "param");
    EXPECT_EQ(node_io_kind_name(NodeIoKind::array), "array");
    EXPECT_EQ(node_io_kind_name(NodeIoKind::subgraph), "subgraph");
    EXPECT_EQ(node_io_kind_name(static_cast<NodeIoKind>(5)), "unknown");
}

}  // namespace
}  // namespace quorlane
