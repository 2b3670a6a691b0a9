#include "platform/Console.h"

namespace quorlane::platform {

void attach_parent_console() {}

}  // namespace quorlane::platform
