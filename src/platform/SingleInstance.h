#pragma once

#include <atomic>
#include <filesystem>
#include <string_view>
#include <vector>

// One GUI instance per user: the lock that decides which launch is the instance, and the relay over
// which a later launch hands its paths to it (queued in RelayInbox.h for the main loop).

namespace quorlane::platform {

// ---- lock ----

// Folder of the per-user lock file and relay socket: $XDG_RUNTIME_DIR when it names an existing
// folder, else the cache folder. Empty when neither can be had.
std::filesystem::path instance_runtime_dir();

// "<runtime folder>/Quorlane_SingleInstance_<uid>", or empty.
std::filesystem::path single_instance_lock_path();

// Takes the per-user single-instance lock (an exclusive flock on the lock file, held through an open
// descriptor that child processes do not inherit). One attempt, or 25 attempts 200 ms apart when
// "/AUTOUPDATE" is on the command line (the previous instance may still be closing). True when this
// process holds the lock; calling it again while holding it answers true.
bool acquire_single_instance_mutex();

// Drops the lock if held. The lock file stays; the kernel also drops the lock when the process ends.
void release_single_instance_mutex();

// ---- relay ----

// The relay between a second launch and the running instance: a Unix stream socket, mode 0600, in the
// instance runtime folder, carrying one encoded RelayMessage per connection. Both ends accept only
// peers of the same effective user id.

// "<runtime folder>/Quorlane_FileOpen_<uid>", or empty when there is no runtime folder.
std::filesystem::path relay_pipe_name();

// Sends `paths` and `activation_token` to the running instance. False at once for an empty list or an
// encoding failure. Up to 40 connection attempts: a busy listener is waited for up to 250 ms, any
// other failure waits 50 ms. Writes in pieces of at most 64 KiB; true only when every byte was written.
bool send_paths_to_running_instance(const std::vector<std::filesystem::path>& paths,
                                    std::string_view activation_token);

// Body of the listener thread. Run it only while holding the single-instance lock: it replaces whatever
// socket sits at the relay name (a stale one left by an instance that died). Serves one client at a
// time until `stop` is set: reads the whole message (at most 4 MiB, 10 s per client), decodes it and
// delivers accepted batches to single_instance_relay(). Refused or oversized messages are dropped
// silently. `stop` is checked at least every 250 ms and after every connection, so stopping never
// hangs; wake_relay_listener() makes it prompt. Removes the socket when it ends. Never throws.
void run_relay_listener(const std::atomic<bool>& stop);

// Connects to the relay once and closes at once, releasing a listener that waits for a client.
void wake_relay_listener();

}  // namespace quorlane::platform
