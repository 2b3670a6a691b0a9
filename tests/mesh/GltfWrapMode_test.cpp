#include "mesh/GltfWrapMode.h"

#include <gtest/gtest.h>

namespace quorlane::mesh {
namespace {

TEST(GltfWrapMode, MapsSamplerCodesAndRepeatsUnknownOnes) {
    static_assert(gltf_wrap_mode(10497) == 0);
    EXPECT_EQ(gltf_wrap_mode(33071), 1);
    EXPECT_EQ(gltf_wrap_mode(33648), 2);
    EXPECT_EQ(gltf_wrap_mode(0), 0);
    EXPECT_EQ(gltf_wrap_mode(-1), 0);
}

}  // namespace
}  // namespace quorlane::mesh
