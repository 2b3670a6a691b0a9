#include "image/PackBits.h"

namespace quorlane {
namespace {

constexpr std::size_t kMaxBlock = 128;

// True when three equal bytes start at `q`.
bool run_of_three_at(const std::uint8_t* data, std::size_t length, std::size_t q) {
    return q + 2 < length && data[q] == data[q + 1] && data[q] == data[q + 2];
}

}  // namespace

std::uint64_t packbits_encode(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out) {
    const std::size_t start_size = out.size();
    std::size_t p = 0;
    while (p < length) {
        std::size_t run = 1;
        while (run < kMaxBlock && p + run < length && data[p + run] == data[p]) {
            ++run;
        }
        if (run >= 3) {
            // Header 1 - count as a two's-complement byte: -2 (0xFE) .. -127 (0x81).
            out.push_back(static_cast<std::uint8_t>(257 - run));
            out.push_back(data[p]);
            p += run;
            continue;
        }
        std::size_t count = 0;
        while (count < kMaxBlock && p + count < length && !run_of_three_at(data, length, p + count)) {
            ++count;
        }
        out.push_back(static_cast<std::uint8_t>(count - 1));
        out.insert(out.end(), data + p, data + p + count);
        p += count;
    }
    return out.size() - start_size;
}

}  // namespace quorlane
