#!/usr/bin/env bash
# Runs the test suite on a saturated machine (`make test-busy`): more busy processes than the
# machine has cores, and the tests as many at once as there are cores, so that a test that
# counts on the machine's speed shows it.
#   scripts/test-busy.sh [PRESET|BUILD_DIR] [CTEST OPTION...]
#     a ctest preset (default ci, the sanitized build; dev the debug one) or a build folder
#     (build/release: the release build's tests)
# BUSY_PROCS busy processes (default: cores + 2); TEST_JOBS tests at once (default: cores).
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-ci}
[ $# -gt 0 ] && shift
cores=$(nproc)
busy=${BUSY_PROCS:-$((cores + 2))}
jobs=${TEST_JOBS:-$cores}
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop EXIT
for ((i = 0; i < busy; i++)); do
  (while :; do :; done) &
  pids+=($!)
done
echo "test-busy: $busy busy processes on $cores cores, $jobs tests at once"
if [ -d "$target" ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --test-dir "$target" --output-on-failure -j "$jobs" "$@"
else
  ctest --preset "$target" -j "$jobs" "$@"
fi
