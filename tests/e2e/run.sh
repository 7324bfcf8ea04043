#!/usr/bin/env bash
# The real binary in a real terminal: tmux, 80x25, TERM=tmux-256color, LANG=C.UTF-8. Start-up, a
# menu move, Esc; the farewell line must stay in the shell and the exit status must be 0.
set -u
binary=$(readlink -f "$1")
work=$(mktemp -d)
sock="quorlix-e2e-$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; echo "--- screen:"; tmux -L "$sock" capture-pane -p -S -50 -t q; exit 1; }

printf '1 14 48 3 4 132 1 \n' > "$work/quorlix.cfg"
cat > "$work/tmux.conf" <<CONF
set -g default-terminal "tmux-256color"
set -sg escape-time 0
set -g remain-on-exit on
set -g status off
CONF
cat > "$work/run.sh" <<RUN
cd '$work'
LANG=C.UTF-8 LC_ALL=C.UTF-8 '$binary'
echo "[exit status \$?]"
RUN

export LANG=C.UTF-8 LC_ALL=C.UTF-8
tmux -L "$sock" -f "$work/tmux.conf" new-session -d -s q -x 80 -y 25 "sh '$work/run.sh'"

# Waits until the pane shows $1 (a fixed string), up to 5 seconds.
wait_for() {
  for _ in $(seq 100); do
    tmux -L "$sock" capture-pane -p -S -50 -t q | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

wait_for "Main Menu" || fail "no main menu"
wait_for "MESSAGES >>" || fail "no status line"
tmux -L "$sock" send-keys -t q Down
sleep 0.2
tmux -L "$sock" send-keys -t q Escape
wait_for "[exit status 0]" || fail "no exit status 0"
wait_for "Exit from ≡ QUORLIX ≡" || fail "no farewell line"
echo "e2e: start-up, menu move, Esc, farewell and status 0"
