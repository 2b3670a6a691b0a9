#pragma once

#include <string>

namespace quorlane::platform {

// The login name of the calling process's effective user; empty when it cannot be had.
std::string current_user_name();

}  // namespace quorlane::platform
