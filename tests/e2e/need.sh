# need COMMAND PACKAGE: a test whose tool is missing fails, naming the command that installs it.
need() {
  command -v "$1" >/dev/null && return 0
  echo "FAIL: $1 is not installed; run tools/deps.sh test (or: apt-get install $2)"
  exit 1
}
