#!/usr/bin/env bash
# F1 and ? in the real binary in a real terminal: the help window opens over the main menu, Esc,
# F1 and ? close it, the screen comes back as it was, and the key reaches no menu.
BINARY=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"

printf '1 14 48 3 4 132 1 \n' > "$work/quorlix.cfg"
start
wait_for "Main Menu" || fail "no main menu"
keys Down
sleep 0.3
before=$(screen_text)

for open in F1 '?'; do
  for close in Escape F1 '?'; do
    keys "$open"
    wait_for "Keys in this menu" || fail "$open opened no help window"
    wait_for "F1, ? or Esc: close" || fail "the window does not say how to close it"
    keys "$close"
    for _ in $(seq 100); do
      [ "$(screen_text)" = "$before" ] && break
      sleep 0.05
    done
    [ "$(screen_text)" = "$before" ] || fail "the screen after $open, $close is not the one before"
  done
done

# Enter chooses the item highlighted before the windows: the Relativity menu opens.
keys Enter
wait_for "►Relativity◄" || fail "the highlight moved or the menu saw the key"
keys Escape
sleep 0.2
keys Escape
wait_for "[exit status 0]" || fail "no exit status 0"
echo "e2e: F1 and ? open help over the main menu, Esc, F1 and ? close it and give the screen back"
