#!/usr/bin/env bash
# Runs every benchmark program of the build (inside a Wine session) and
# prints one table of their rows. A bench prints its rows as "row", work,
# unit, ours, like peer, peer defaults, ratio and goal, separated by tabs
# (tests/bench/BenchTable.h); other lines it prints are shown as they come.
#
# Where the CPU latency holder can act (a cpuidle driver puts idle CPUs to
# sleep, and /dev/cpu_dma_latency can be written), every bench runs twice:
# with the holder on and with it off (each CPU then sleeps when idle, as on
# a user's machine, and every server round trip waits for one to wake). The
# holder is machine-wide: another session's holder keeps the CPUs awake in
# the "off" pass too, so each row also records whether any holder was in
# force. Where it cannot act, holding changes nothing: each bench runs once,
# and a line says why. Every row records the load average it ran at.
# Run it in a session started with TARNWICK_IDLE_LATENCY=1 (make bench
# does), so that the session itself holds nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
rows=$(mktemp)
holder=
trap 'rm -f "$rows"; [ -z "$holder" ] || kill "$holder" 2>/dev/null || true' EXIT

# "held" when some holder asks for no wake-up latency now.
latency_state() {
  local value
  value=$(od -An -tu4 -N4 /dev/cpu_dma_latency 2>/dev/null | tr -d ' ') || true
  case "$value" in
    '') echo unknown ;;
    0) echo held ;;
    *) echo "free" ;;
  esac
}

# Why the holder cannot act here, or nothing when it can.
holder_inert() {
  local driver
  driver=$(cat /sys/devices/system/cpu/cpuidle/current_driver 2>/dev/null || echo none)
  if [ "$driver" = none ]; then
    echo "no cpuidle driver (cpuidle current_driver: none), so idle CPUs do not sleep deeper for it to prevent"
  elif [ ! -w /dev/cpu_dma_latency ]; then
    echo "/dev/cpu_dma_latency cannot be written (not root)"
  fi
}

inert=$(holder_inert)
if [ -n "$inert" ]; then
  echo "The CPU latency holder cannot act here: $inert. Each bench runs once."
  passes=(-)
else
  passes=(on off)
fi
for pass in "${passes[@]}"; do
  if [ "$pass" = on ]; then
    "$here/hold-latency.sh" $$ </dev/null >/dev/null 2>&1 &
    holder=$!
    sleep 0.2
  elif [ -n "$holder" ]; then
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
    holder=
  fi
  if [ "$pass" = - ]; then
    echo "==== load $(cut -d' ' -f1-3 /proc/loadavg)"
  else
    echo "==== CPU latency holder $pass (in force: $(latency_state); load $(cut -d' ' -f1-3 /proc/loadavg))"
  fi
  for bench in "$build"/bin/*_bench.exe; do
    name=$(basename "$bench" .exe)
    echo "== $name"
    # A benchmark that needs set-up or a Linux-side comparison has a script.
    if [ -x "$here/bench/$name.sh" ]; then run=("$here/bench/$name.sh" "$bench"); else run=("$here/wine-run.sh" "$bench"); fi
    "${run[@]}" | while IFS= read -r line; do
      line=${line%$'\r'}
      case "$line" in
        row$'\t'*) state=-
                   [ "$pass" = - ] || state=$(latency_state)
                   printf '%s\t%s\t%s\t%s\n' "$pass" "$state" "$(cut -d' ' -f1 /proc/loadavg)" "${line#row$'\t'}" >>"$rows"
                   printf '%s\n' "${line#row$'\t'}" | tr '\t' ' ' ;;
        *) printf '%s\n' "$line" ;;
      esac
    done || echo "($name failed)"
  done
done
echo
python3 "$here/bench/table.py" <"$rows"
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
