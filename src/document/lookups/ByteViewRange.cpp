#include "document/lookups/ByteViewRange.h"

namespace quorlane::crash {

bool view_has_range(ByteView view, std::uint64_t offset, std::uint64_t length) {
    return offset <= view.size && length <= view.size - offset;
}

}  // namespace quorlane::crash
