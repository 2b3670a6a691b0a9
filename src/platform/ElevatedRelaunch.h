#pragma once

namespace quorlane::platform {

// Hands an elevated post-update start back to the signed-in user. Linux has no split elevation, so a
// start with "/AUTOUPDATE" on the command line only logs its token kind ("TokenElevationTypeDefault");
// the result is always false: the process goes on.
bool relaunch_unelevated();

// True when a post-update start runs on elevated because it could not be handed back. Never on Linux.
bool continuing_elevated_after_update();

}  // namespace quorlane::platform
