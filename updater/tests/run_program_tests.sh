#!/usr/bin/env bash
# Runs the updater's program tests around the loopback update server on
# 127.0.0.1:80, the updater's fixed port. The port is one per machine, so
# runs from several build trees take turns on a lock; the test that needs
# no server listening runs first.
#   run_program_tests.sh PYTHON SERVER_SCRIPT SERVER_DIR TEST_EXE
set -u
python=$1 server=$2 dir=$3 test_exe=$4
here=$(cd "$(dirname "$0")/../../scripts" && pwd)
# Every user's runs share the lock, so it is made writable by all.
(umask 0 && : >>/tmp/tarnwick-port80.lock) 2>/dev/null
exec 9>>/tmp/tarnwick-port80.lock
flock -w 300 9 || { echo "port 80 stayed taken" >&2; exit 1; }
status=0
GTEST_FILTER='*NoServer*' "$here/wine-run.sh" "$test_exe" || status=1
# An HTTPS mirror on a port of its own, with a certificate no one signed:
# the test that uses it is skipped where openssl cannot make one.
tls_port=8443
mkdir -p "$dir"
if openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
     -keyout "$dir/tls.key" -out "$dir/tls.crt" >/dev/null 2>&1; then
  cat "$dir/tls.key" "$dir/tls.crt" >"$dir/tls.pem"
  export UPDATE_SERVER_TLS="$tls_port:$dir/tls.pem" UPDATER_TLS_PORT=$tls_port
fi
# CTest judges by gtest's summary, which the tests before the server already
# printed as passed: a server that does not start must say FAILED too.
if ! "$python" "$server" start --root "$dir/root" --log "$dir/server.log" --pidfile "$dir/server.pid" --lifetime 600; then
  echo "[  FAILED  ] the update server did not start, so the tests that need it did not run"
  exit 1
fi
GTEST_FILTER='-*NoServer*' "$here/wine-run.sh" "$test_exe" || status=1
"$python" "$server" stop --pidfile "$dir/server.pid"
exit $status
