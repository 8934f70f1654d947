#!/usr/bin/env bash
# Start-up and load of the editor beside the peer's, in one run; without a
# peer build only ours is printed, and it says so. Argument: the benchmark
# program; RUNS in the environment sets the timed runs (5).
set -euo pipefail
. "$(dirname "$0")/bench-env.sh"
# 50 MB of lines like a source file's (mixed ASCII and Chinese, about 80
# characters each, each different) in three encodings, each with the code
# page the like peer decodes it with (UTF-16 it converts to UTF-8); then the
# older fixture, one short line repeated, kept as a row of its own: a load
# of it flatters ours beside the peer against varied lines.
files=()
for spec in utf-8:65001 gbk:936 utf-16:65001; do
  file=$("$bench_here/bench/text-file.sh" "source-50mb-${spec%%:*}.txt" --source "${spec%%:*}")
  files+=("$(windows_path "$file")=${spec##*:}")
done
file=$("$bench_here/bench/text-file.sh" repeated-50mb-utf-8.txt $'int value = 42; // 中文注释 comment text\r\n')
files+=("$(windows_path "$file")=65001")
if [ -n "$peer" ]; then
  "$bench_here/wine-run.sh" "$1" "$program_folder" "${RUNS:-5}" "$peer" "${files[@]}"
else
  "$bench_here/wine-run.sh" "$1" "$program_folder" "${RUNS:-5}"
fi
