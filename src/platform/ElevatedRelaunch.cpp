#include "platform/ElevatedRelaunch.h"

#include "platform/CommandLine.h"
#include "platform/LogHook.h"

namespace quorlane::platform {

bool relaunch_unelevated() {
    if (!command_line_contains("/AUTOUPDATE")) return false;
    log_line(LogLevel::info, "[UPDATE] /AUTOUPDATE launch token elevation: TokenElevationTypeDefault");
    return false;
}

bool continuing_elevated_after_update() { return false; }

}  // namespace quorlane::platform
