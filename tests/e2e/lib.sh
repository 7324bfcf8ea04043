# Shared pieces of the end-to-end tests: the real binary in a tmux pane of 80x25.
# Source it with BINARY set; each test gets a fresh working directory $work and tmux socket.
# A case ends the program with its own keys unless the case is about ending it otherwise; a
# program a case started that is still running when the next case starts, or at the end, fails
# the test (and is killed).
set -u
. "$(dirname "$0")/need.sh"
need tmux tmux
need pgrep procps
work=$(mktemp -d)
# Each start gets a tmux server of its own: reusing a socket races with the old server's exit.
base="quorlix-e2e-$$"
runs=0
sock="$base-0"
# What every program this test starts carries in its environment (through tmux), so that the
# ones still running are found among the quorlix processes other tests on the machine run.
export QUORLIX_E2E_RUN="$base-$RANDOM"
leftovers="$(dirname "${BASH_SOURCE[0]}")/leftovers.sh"
# Ends the current case: its program must have ended already (by its own keys, or by what the
# case is about), and none may outlive the case's tmux server by more than a few seconds (the time
# a hang-up takes). One still running is named, killed, and fails the test.
end_case() {
  local status=0
  "$leftovers" "QUORLIX_E2E_RUN=$QUORLIX_E2E_RUN" 1 || {
    echo "FAIL: case $runs left the program running (a case ends it with its own keys)"
    status=1
  }
  tmux -L "$sock" kill-server 2>/dev/null
  "$leftovers" "QUORLIX_E2E_RUN=$QUORLIX_E2E_RUN" 3 || status=1
  return "$status"
}
at_exit() {
  local status=$?
  end_case || status=1
  rm -rf "$work"
  exit "$status"
}
trap at_exit EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# A home of the test's own, removed with $work: the shells and tools the panes run (an
# interactive shell's history, say) leave nothing in the user's.
export HOME="$work/home"
mkdir -p "$HOME"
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
# run first and the words $3 as its arguments; the pane's shell writes the exit status and the
# terminal modes afterwards, and then stays, so that the pane's modes can still be read.
start() {
  local dir=${1:-$work} pre=${2:-} args=${3:-}
  cat > "$work/run.sh" <<RUN
cd '$dir'
stty -g > '$work/stty.before'
$pre
'$BINARY' $args
echo "[exit status \$?]"
stty -g > '$work/stty.after'
exec sleep 60
RUN
  end_case || exit 1
  runs=$((runs + 1))
  sock="$base-$runs"
  tmux -L "$sock" -f "$work/tmux.conf" new-session -d -s q -x 80 -y 25 "sh '$work/run.sh'"
}

# Types keys that end the program, and waits for its exit status 0.
leave() {
  keys "$@"
  wait_for "[exit status 0]" || fail "the program did not end with status 0 after: $*"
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

# From the main menu of the program just started to the plot (F2) of the quadratic x^2 - 3x + 2;
# the words given name the case in the failure.
to_quadratic_plot() {
  wait_for "Main Menu" || fail "no main menu"
  keys Down Down Down Down Enter
  wait_for "►Math Functions◄" || fail "no Math Functions menu"
  keys Down Down Enter
  sleep 0.3
  for v in 1 -3 2; do
    tmux -L "$sock" send-keys -t q -l -- "$v"
    keys Enter
    sleep 0.1
  done
  sleep 0.3
  keys F2
  wait_for "F2 or Esc: close" || fail "F2 drew no plot $*"
}
pane_pid() { tmux -L "$sock" display -p -t q '#{pane_pid}'; }
# The program's pid: the child of the pane's shell.
program_pid() { pgrep -P "$(pane_pid)" -f "$BINARY" | head -n 1; }
