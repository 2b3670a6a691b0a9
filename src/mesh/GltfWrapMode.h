#pragma once

#include <cstdint>

namespace quorlane::mesh {

// glTF sampler wrap code to 0 repeat, 1 clamp to edge, 2 mirrored repeat; unknown codes repeat.
constexpr int gltf_wrap_mode(int32_t code) {
    switch (code) {
        case 33071:
            return 1;
        case 33648:
            return 2;
        default:
            return 0;
    }
}

}  // namespace quorlane::mesh
