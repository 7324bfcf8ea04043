#!/usr/bin/env bash
# usage: leftovers.sh NAME=VALUE [SECONDS]
# Fails, naming each one, when a quorlix process whose environment holds the entry NAME=VALUE is
# still running after up to SECONDS (default 0); each such process is ended with kill -9. A test
# run marks what it starts this way, so that the quorlix processes other runs on the same machine
# have going are told apart and left alone. Only quorlix processes are looked at.
set -u
mark=$1
tries=$(( ${2:-0} * 10 ))

marked() {
  local pid exe
  for pid in $(pgrep -x quorlix); do
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
    case $exe in */quorlix | */quorlix" (deleted)") ;; *) continue ;; esac
    { tr '\0' '\n' < "/proc/$pid/environ"; } 2>/dev/null | grep -qxF -- "$mark" && echo "$pid"
  done
}

left=$(marked)
for _ in $(seq "$tries"); do
  [ -z "$left" ] && exit 0
  sleep 0.1
  left=$(marked)
done
[ -z "$left" ] && exit 0
for pid in $left; do
  echo "FAIL: quorlix still running: pid $pid: $({ tr '\0' ' ' < "/proc/$pid/cmdline"; } 2>/dev/null)(state $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)); killed"
  kill -9 "$pid" 2>/dev/null
done
exit 1
