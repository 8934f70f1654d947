#!/usr/bin/env bash
# Many documents at once (a start on N files, then Close all), ours beside
# the peer's, in one run; without a peer build only ours is printed, and it
# says so. Argument: the benchmark program; RUNS in the environment sets the
# timed runs (5).
set -euo pipefail
. "$(dirname "$0")/bench-env.sh"
"$bench_here/wine-run.sh" "$1" "$program_folder" "${RUNS:-5}" $peer
