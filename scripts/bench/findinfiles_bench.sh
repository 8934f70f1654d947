#!/usr/bin/env bash
# The find-in-files benchmark over two trees made once under the cache
# folder, 1,000 files (50 MB) and 10,000 files (500 MB). For each, the
# program prints the engine's median time beside the floor on the engine's
# own threads (walk, open, read, scan, close: what it does is in its
# output) and the floor's parts; this script adds grep -rn's time over the
# same tree for comparison, and the row for scripts/bench.sh: the engine
# against that floor, with the goal (1.2 at 1,000 files, where the start
# and end of the threads weigh more, 1.1 at 10,000). Argument: the
# benchmark program.
#
# Read the row over several runs, with the load beside it. The engine
# makes 3.33 server requests a file with 1 reader or 3 (create_file,
# get_handle_fd, close_handle: findinfiles-requests.sh), and the engine and
# the floor make the same system calls in the bench's process (strace -f
# -c over 10,000 files: each within 2%, futex 4% more), with the same CPU
# time and thread switches (perf stat); the engine's readers wait for files
# and for its lock mostly under 5% of their time. What moves the row is how
# long the same calls take on the readers' threads: with the CPU latency
# holder on, the 1,000-file row read 0.91 to 1.61 in runs minutes apart at
# a load of about 11, and 0.99 to 1.14 at about 3.5. Much of that was the
# order of the runs: the run after a figure on one thread paid for waking
# the other processors, and the engine ran first in each round. Every run
# now starts after the same pause (the program's kSettleMs); on a quiet
# machine with the holder on the rows then read 1.07 at 1,000 files and
# 0.99 at 10,000. Without the holder each run starts with the processors
# asleep, and under Wine on a virtual machine three readers then take two
# to three times one reader's time at 1,000 files, the floor's as well as
# the engine's: the ratio of the two read 0.67 to 1.36 in runs of 21
# rounds minutes apart, so read that row over several runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/wine-env.sh"
word=quixotrelic
runs=${RUNS:-5}
for spec in 1000:1,000:1.2 10000:10,000:1.1; do
  IFS=: read -r files label goal <<<"$spec"
  folder=$TARNWICK_CACHE/bench/findinfiles-tree
  [ "$files" = 10000 ] || folder=$folder-$files
  tree=$(python3 "$here/bench/findinfiles-tree.py" "$folder" "$word" "$files")
  megabytes=$(( ($(find "$tree" -type f ! -name '.*' -printf '%s\n' | paste -sd+ | bc) + 500000) / 1000000 ))
  echo "-- $files files, $megabytes MB"
  # Wine's drive Z: is the Unix root.
  out=$("$here/wine-run.sh" "$1" "Z:${tree//\//\\}" "$word" "$runs")
  printf '%s\n' "$out"
  engine=$(printf '%s\n' "$out" | sed -n 's/^find in files with [0-9]* readers: median \([0-9.]*\) s.*/\1/p')
  floor=$(printf '%s\n' "$out" | sed -n "s/^floor on the engine's threads .*: median \([0-9.]*\) s;.*/\1/p")
  times=()
  for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    hits=$(grep -rn "$word" "$tree" | wc -l)
    times+=("$(echo "$(date +%s.%N) - $start" | bc)")
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  printf 'grep -rn (Linux, no Wine): median %.3f s of %d runs, %d hits; engine / grep %.1f\n' \
    "$median" "$runs" "$hits" "$(echo "$engine / $median" | bc -l)"
  if [ -n "$engine" ] && [ -n "$floor" ]; then
    printf 'row\tfind in files, %s files / %s MB, against the floor on its threads\ts\t%.3f\t%.3f\t-\t%.2f\t%s\n' \
      "$label" "$megabytes" "$engine" "$floor" "$(echo "$engine / $floor" | bc -l)" "$goal"
  fi
done
