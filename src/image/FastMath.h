#pragma once

#include <cstdint>

namespace quorlane {

// Single-precision base-2 exponential (polynomial approximation, about 2 ulp).
// Below -126 or NaN gives 0; 128 and above gives +infinity.
float fast_exp2(float x);

// Single-precision base-2 logarithm (polynomial approximation). x <= 0 or NaN
// gives -infinity; subnormals are handled.
float fast_log2(float x);

// Weights 2^m' / (1 + 2^v[i]) for the values whose mask byte is not 0, where m'
// is max(0, smallest masked-in value); masked-out entries get 0. The caller
// normalises by the sum.
void masked_soft_weights(const float* values, const std::uint8_t* mask, int n, float* weights);

}  // namespace quorlane
