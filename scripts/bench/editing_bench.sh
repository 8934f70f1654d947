#!/usr/bin/env bash
# Everyday editing at growing sizes, ours beside the peer's in one run: fold
# all then unfold all, word completion, the open of a 20 MB C++ file with its
# lexer and typing in it; without a peer build only ours is printed, and it
# says so. Argument: the benchmark program; RUNS in the environment sets the
# timed runs (5).
set -euo pipefail
. "$(dirname "$0")/bench-env.sh"
text() { windows_path "$(python3 "$bench_here/bench/editing-text.py" "$TARNWICK_CACHE/bench" "$@")"; }
files=(
  "fold=$(text fold 1000)" "fold=$(text fold 10000)" "fold=$(text fold 100000)"
  "words=$(text words 10000)" "words=$(text words 80000)"
  "cpp=$(text cpp 20)"
)
"$bench_here/wine-run.sh" "$1" "$program_folder" "${RUNS:-5}" "${peer:--}" "${files[@]}"
