#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and runs it with the given arguments.
set -euo pipefail
source "$(dirname "$0")/scripts/build-env.sh"
"$QUORLANE_ROOT/scripts/install-deps.sh" >&2
build="$QUORLANE_ROOT/build/release"
cmake -S "$QUORLANE_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUORLANE_BUILD_TESTS=OFF -DQUORLANE_BUILD_BENCH=OFF >&2
cmake --build "$build" --target quorlane -j "$QUORLANE_JOBS" >&2
exec "$build/quorlane" "$@"
