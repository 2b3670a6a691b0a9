#pragma once

namespace quorlane::platform {

// Binds the standard streams to the console of the program that started this one. On Linux a process
// inherits its standard streams (terminal, file or pipe) and argv is UTF-8 already: nothing to do.
void attach_parent_console();

}  // namespace quorlane::platform
