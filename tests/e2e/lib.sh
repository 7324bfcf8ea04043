# Shared pieces of the end-to-end tests: the real binary in a tmux pane of 80x25.
# Source it with BINARY set; each test gets a fresh working directory $work and tmux socket.
set -u
. "$(dirname "$0")/need.sh"
need tmux tmux
work=$(mktemp -d)
# Each start gets a tmux server of its own: reusing a socket races with the old server's exit.
base="quorlix-e2e-$$"
runs=0
sock="$base-0"
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# What the user's own shell may set would change what the program draws or how it reads keys.
unset NO_COLOR ESCDELAY QUORLIX_MOUSE XDG_CONFIG_HOME
cat > "$work/tmux.conf" <<CONF
set -g default-terminal "tmux-256color"
set -sg escape-time 0
set -g remain-on-exit on
set -g status off
CONF

screen_text() { tmux -L "$sock" capture-pane -p -S -50 -t q 2>/dev/null; }
fail() { echo "FAIL: $*"; echo "--- screen:"; screen_text; exit 1; }

# Starts the program in the pane, in directory $1 (default $work), with the shell commands $2
# run first; the pane's shell writes the exit status and the terminal modes afterwards, and then
# stays, so that the pane's modes can still be read.
start() {
  local dir=${1:-$work} pre=${2:-}
  cat > "$work/run.sh" <<RUN
cd '$dir'
stty -g > '$work/stty.before'
$pre
'$BINARY'
echo "[exit status \$?]"
stty -g > '$work/stty.after'
exec sleep 60
RUN
  tmux -L "$sock" kill-server 2>/dev/null
  runs=$((runs + 1))
  sock="$base-$runs"
  tmux -L "$sock" -f "$work/tmux.conf" new-session -d -s q -x 80 -y 25 "sh '$work/run.sh'"
}

# Waits until the pane shows the fixed string $1, up to ${2:-5} seconds.
wait_for() {
  local tries=$(( ${2:-5} * 20 ))
  for _ in $(seq "$tries"); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

keys() { tmux -L "$sock" send-keys -t q "$@"; }
pane_pid() { tmux -L "$sock" display -p -t q '#{pane_pid}'; }
# The program's pid: the child of the pane's shell.
program_pid() { pgrep -P "$(pane_pid)" -f "$BINARY" | head -n 1; }
