#pragma once

// The two fingerprints of a node output value, by which the evaluator tells whether what an
// output pin carries changed: `second` over the contents alone, `first` also over the placement
// facts and frame descriptions that travel with them. {0, 0} means no value; a present value
// never has a 0 word.

#include <cstdint>

#include "core/value/NodeOutputValue.h"

namespace quorlane {

struct FingerprintPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;

    friend bool operator==(const FingerprintPair&, const FingerprintPair&) = default;
};

// An image artifact: second its image's content hash, first that mixed with its placement facts.
// A palette: its hash twice. A batch: first and second digest the frame count (u64), then per frame
// first the frame's description and both the frame's hash (u64). A texture set: as an image, with
// the set's own facts. An empty pointer of any kind gives {0, 0}. Pure; safe on any thread. A
// valueless variant throws std::bad_variant_access.
FingerprintPair output_value_fingerprints(const NodeOutputValue& value);

}  // namespace quorlane
