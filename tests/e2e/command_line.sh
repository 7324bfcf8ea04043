#!/usr/bin/env bash
# The real binary as a Unix program: the options work without a terminal (a pipe, a full disk),
# mistakes end with status 2, no terminal with status 1; a working directory the user cannot
# write keeps the settings in the configuration directory, and no place at all ends with status
# 1; ESCDELAY sets how long a lone Esc waits.
# usage: command_line.sh QUORLIX VERSION
BINARY=$(readlink -f "$1")
version=$2
. "$(dirname "$0")/need.sh"
need tmux tmux
need setpriv util-linux
. "$(dirname "$0")/lib.sh"
colour='1 14 48 3 4 132 1 '
mono='2 7 112 15 7 143 7 '

# The options, with stdin, stdout and stderr files: no terminal anywhere.
"$BINARY" --version < /dev/null > "$work/out" 2> "$work/err"
[ $? = 0 ] || fail "--version: status not 0"
[ "$(cat "$work/out")" = "quorlix $version" ] || fail "--version printed \"$(cat "$work/out")\""
[ -s "$work/err" ] && fail "--version wrote on stderr: $(cat "$work/err")"
for option in -h --help; do
  "$BINARY" "$option" < /dev/null > "$work/out" 2> "$work/err"
  [ $? = 0 ] || fail "$option: status not 0"
  head -n 1 "$work/out" | grep -qx 'Usage: quorlix \[OPTION\]...' || fail "$option: no usage line"
  grep -q 'man quorlix' "$work/out" || fail "$option: does not point to the manual page"
  [ -s "$work/err" ] && fail "$option wrote on stderr: $(cat "$work/err")"
done
echo "ok: --version prints \"quorlix $version\", -h and --help the usage, in a pipe, status 0"

for option in --frobnicate -x --config; do
  "$BINARY" "$option" < /dev/null > "$work/out" 2> "$work/err"
  status=$?
  [ "$status" = 2 ] || fail "$option: status $status, not 2"
  [ -s "$work/out" ] && fail "$option wrote on stdout: $(cat "$work/out")"
  [ "$(wc -l < "$work/err")" = 2 ] || fail "$option: not two lines on stderr: $(cat "$work/err")"
  grep -q -- "${option#-}" "$work/err" || fail "$option: stderr does not name it: $(cat "$work/err")"
  grep -qF -- "--help" "$work/err" || fail "$option: stderr does not point to --help"
done
echo "ok: an unknown option or a missing value: two lines on stderr, nothing on stdout, status 2"

"$BINARY" --help > /dev/full 2> "$work/err"
status=$?
[ "$status" = 1 ] || fail "--help into a full disk: status $status, not 1"
grep -q 'write error' "$work/err" || fail "--help into a full disk: no error on stderr"
echo "ok: help that cannot be written is a failure, status 1"

"$BINARY" < /dev/null > "$work/out" 2> "$work/err"
status=$?
[ "$status" = 1 ] || fail "no terminal: status $status, not 1"
[ "$(wc -l < "$work/err")" = 1 ] || fail "no terminal: not one line on stderr: $(cat "$work/err")"
[ -s "$work/out" ] && fail "no terminal: something on stdout"
echo "ok: without a terminal, one line on stderr and status 1"

# A read-only working directory, as a user who is not root (root writes anywhere): the program
# runs as nobody through setpriv, from a copy of the binary in a directory that user can reach.
chmod 755 "$work"
mkdir -p "$work/bin" "$work/readonly" "$work/home" "$work/closed"
cp "$BINARY" "$work/bin/quorlix"
chmod 755 "$work/bin" "$work/bin/quorlix"
chmod 555 "$work/readonly" "$work/closed"
chown 65534:65534 "$work/home"
cat > "$work/bin/as-nobody" <<RUN
#!/bin/sh
exec setpriv --reuid=65534 --regid=65534 --clear-groups env -u XDG_CONFIG_HOME '$work/bin/quorlix'
RUN
chmod 755 "$work/bin/as-nobody"
BINARY="$work/bin/as-nobody"

start "$work/readonly" "export HOME='$work/home'"
wait_for "Pick Monitor" || fail "read-only directory: no monitor question"
keys Enter
wait_for "Main Menu" || fail "read-only directory: no main menu"
[ "$(cat "$work/home/.config/quorlix/quorlix.cfg" 2>/dev/null)" = "$colour" ] ||
  fail "read-only directory: no settings in ~/.config/quorlix/quorlix.cfg"
keys Escape
wait_for "[exit status 0]" || fail "read-only directory: no status 0"
echo "ok: a read-only working directory: the settings go to ~/.config/quorlix/quorlix.cfg"

start "$work/readonly" "export HOME='$work/home'"
wait_for "Main Menu" || fail "read-only directory, second run: no main menu"
screen_text | grep -q "Pick Monitor" && fail "read-only directory, second run: asked again"
keys Escape
wait_for "[exit status 0]" || fail "read-only directory, second run: no status 0"
echo "ok: the next run reads them there without a question"

chmod 755 "$work/readonly"
printf '%s\n' "$mono" > "$work/readonly/quorlix.cfg"
chmod 555 "$work/readonly"
start "$work/readonly" "export HOME='$work/closed'"
wait_for "Main Menu" || fail "a file in the read-only directory: no main menu"
keys Escape
wait_for "[exit status 0]" || fail "a file in the read-only directory: no status 0"
[ -e "$work/closed/.config" ] && fail "a file in the read-only directory: another one was made"
chmod 755 "$work/readonly"
rm "$work/readonly/quorlix.cfg"
chmod 555 "$work/readonly"
echo "ok: a quorlix.cfg in the read-only working directory is the one used"

start "$work/readonly" "export HOME='$work/closed'"
wait_for "[exit status 1]" || fail "no place for the file: no status 1"
wait_for "Can't open quorlix.cfg ?" || fail "no place for the file: message not left in the shell"
echo "ok: with neither directory writable, \"Can't open quorlix.cfg ?\" and status 1"

# ESCDELAY: a lone Esc in the Classical Physics menu waits that long before it goes back; without
# it, it goes back at once.
BINARY=$(readlink -f "$1")
printf '%s\n' "$colour" > "$work/quorlix.cfg"
start "$work" "export ESCDELAY=3000"
wait_for "Main Menu" || fail "ESCDELAY: no main menu"
keys Enter
wait_for "Classical Physics◄" || fail "ESCDELAY: no Classical Physics menu"
keys Escape
sleep 1.5
screen_text | grep -q "Main Menu" && fail "ESCDELAY=3000: Esc went back within 1.5 s"
wait_for "Main Menu" 5 || fail "ESCDELAY=3000: Esc never went back"
echo "ok: ESCDELAY=3000 makes a lone Esc wait"

start "$work" "unset ESCDELAY"
wait_for "Main Menu" || fail "no ESCDELAY: no main menu"
keys Enter
wait_for "Classical Physics◄" || fail "no ESCDELAY: no Classical Physics menu"
keys Escape
wait_for "Main Menu" 1 || fail "no ESCDELAY: Esc took more than a second"
echo "ok: without ESCDELAY a lone Esc answers at once"
