#!/usr/bin/env bash
# usage: hangup_stress.sh QUORLIX [WORKERS] [ROUNDS]
# The terminal killed under the program, many times over and several at once: WORKERS tmux
# servers at a time (default 6), each started ROUNDS times (default 5) with the program at its
# main menu and then killed (tmux kill-server: the pane's shell and the terminal go). Every program
# must be gone within five seconds. Prints how many runs, how many were left running, and the
# slowest end; fails if any was left (each one is killed).
set -u
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
BINARY=$(readlink -f "$1")
workers=${2:-6}
rounds=${3:-5}
work=$(mktemp -d)
export QUORLIX_E2E_RUN="quorlix-stress-$$-$RANDOM"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
trap 'rm -rf "$work"' EXIT
printf 'set -sg escape-time 0\nset -g status off\n' > "$work/tmux.conf"

# One worker: prints for each round the milliseconds the program took to end, or "left".
worker() {
  local w=$1 dir="$work/$1" sock pid shown start_ms
  mkdir -p "$dir"
  printf '1 14 48 3 4 132 1 \n' > "$dir/quorlix.cfg"
  for r in $(seq "$rounds"); do
    sock="quorlix-stress-$$-$w-$r"
    tmux -L "$sock" -f "$work/tmux.conf" new-session -d -s q -x 80 -y 25 \
      "cd '$dir'; '$BINARY'; exec sleep 60"
    shown=0
    for _ in $(seq 200); do
      tmux -L "$sock" capture-pane -p -t q 2>/dev/null | grep -qF "Main Menu" && { shown=1; break; }
      sleep 0.05
    done
    pid=$(pgrep -P "$(tmux -L "$sock" display -p -t q '#{pane_pid}' 2>/dev/null)" -x quorlix | head -n 1)
    if [ "$shown" = 0 ] || [ -z "$pid" ]; then
      echo "nostart"
      tmux -L "$sock" kill-server 2>/dev/null
      continue
    fi
    start_ms=$(date +%s%3N)
    tmux -L "$sock" kill-server 2>/dev/null
    result=left
    for _ in $(seq 500); do
      if [ ! -e "/proc/$pid" ] || [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = Z ]; then
        result=$(( $(date +%s%3N) - start_ms ))
        break
      fi
      sleep 0.01
    done
    echo "$result"
  done
}

for w in $(seq "$workers"); do worker "$w" > "$work/result-$w" & done
wait
cat "$work"/result-* > "$work/all"
runs=$(grep -c . "$work/all")
left=$(grep -c '^left$' "$work/all")
nostart=$(grep -c '^nostart$' "$work/all")
slowest=$(grep -E '^[0-9]+$' "$work/all" | sort -n | tail -n 1)
echo "hang-up stress: $workers at once, $runs runs: $left left running, $nostart did not start, slowest end ${slowest:-none} ms"
"$(dirname "$0")/leftovers.sh" "QUORLIX_E2E_RUN=$QUORLIX_E2E_RUN" 1 || exit 1
[ "$left" = 0 ] && [ "$nostart" = 0 ]
