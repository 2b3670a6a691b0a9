#include "image/FastMath.h"

#include <bit>
#include <cmath>
#include <limits>

namespace quorlane {
namespace {

// 2^n for n in [-126, 127], built from the exponent bits.
float pow2_int(int n) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(n + 127) << 23);
}

}  // namespace

float fast_exp2(float x) {
    if (!(x >= -126.0f)) {
        return 0.0f;
    }
    if (x >= 128.0f) {
        return std::numeric_limits<float>::infinity();
    }
    const int n = static_cast<int>(std::floor(x + 0.5f));
    const float f = x - static_cast<float>(n);
    float p = 1.5353362e-4f * f + 1.3398874e-3f;
    p = p * f + 9.618437e-3f;
    p = p * f + 5.5503324e-2f;
    p = p * f + 0.24022648f;
    p = p * f + 0.6931472f;
    p = p * f + 1.0f;
    if (n == 128) {
        return (2.0f * p) * pow2_int(127);
    }
    return p * pow2_int(n);
}

float fast_log2(float x) {
    if (!(x > 0.0f)) {
        return -std::numeric_limits<float>::infinity();
    }
    if (x == std::numeric_limits<float>::infinity()) {
        return x;
    }
    int e = 0;
    if (x < std::numeric_limits<float>::min()) {
        x *= 8388608.0f;  // 2^23
        e = -23;
    }
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    e += static_cast<int>((bits >> 23) & 0xffu) - 127;
    float m = std::bit_cast<float>((bits & 0x007fffffu) | 0x3f800000u);  // [1, 2)
    if (m > 1.4142135f) {
        m *= 0.5f;
        e += 1;
    }
    const float c = m - 1.0f;
    const float z = c * c;
    float p = 7.0376836e-2f * c - 1.1514610e-1f;
    p = p * c + 1.1676998e-1f;
    p = p * c - 1.2420141e-1f;
    p = p * c + 1.4249323e-1f;
    p = p * c - 1.6668057e-1f;
    p = p * c + 2.0000714e-1f;
    p = p * c - 2.4999994e-1f;
    p = p * c + 3.3333331e-1f;
    const float y = p * c * z - 0.5f * z;
    constexpr float kLog2eMinus1 = 0.44269504f;
    return y * kLog2eMinus1 + c * kLog2eMinus1 + y + c + static_cast<float>(e);
}

void masked_soft_weights(const float* values, const std::uint8_t* mask, int n, float* weights) {
    float lowest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        if (mask[i] != 0 && values[i] < lowest) {
            lowest = values[i];
        }
    }
    const float shift = std::fmax(lowest, 0.0f);
    for (int i = 0; i < n; ++i) {
        if (mask[i] == 0) {
            weights[i] = 0.0f;
            continue;
        }
        const float d = values[i];
        if (d <= 0.0f) {
            weights[i] = 1.0f / (fast_exp2(d) + 1.0f);
        } else {
            weights[i] = fast_exp2(shift - d) / (fast_exp2(-d) + 1.0f);
        }
    }
}

}  // namespace quorlane
