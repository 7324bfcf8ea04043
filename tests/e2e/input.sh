#!/usr/bin/env bash
# The real binary reading what a real terminal sends, in tmux and inside GNU screen:
#   - control strings (OSC, DCS, APC, PM, SOS) of any length, control sequences of any length and
#     with any parameter bytes, SS3 with parameters, escape sequences with intermediates (ESC # 8,
#     ESC SP F), Alt with a digit or punctuation and the C1 controls (as U+0080-U+009F in UTF-8,
#     as bytes under LANG=C) do nothing: a field keeps what it holds and the main menu its
#     highlight; a control string that never ends gives the keys back after the user's Esc;
#   - flow control is off while the program runs (Ctrl-S freezes nothing and is no key), and the
#     terminal's own setting is back after the exit;
#   - a terminal too small for the page: Esc, q and Q end the program with its farewell and
#     status 0, and growing it back goes on where it was;
#   - F1 over the plot window shows the plot's help;
#   - inside GNU screen (TERM=screen and screen.xterm-256color) one Esc acts, and the page is
#     cleared on the way out (its alternate screen is off as it comes).
# usage: input.sh QUORLIX
BINARY=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"
need screen screen
need stty coreutils

printf '1 14 48 3 4 132 1 \n' > "$work/quorlix.cfg"

# Sends the bytes $@ (hex) as they are, one write.
bytes() { tmux -L "$sock" send-keys -t q -H "$@"; }
# The hex of the text $1.
hex() { printf '%s' "$1" | od -An -v -tx1; }
# The pane's row $1 (0-based).
row() { screen_text | sed -n "$(($1 + 1))p"; }

# The first item of the main menu with its colours: it changes when the highlight leaves it.
highlight_row() { tmux -L "$sock" capture-pane -p -e -t q | grep -F "Classical Physics"; }
pane_tty() { tmux -L "$sock" display -p -t q '#{pane_tty}'; }
flow_control_on() { stty -F "$(pane_tty)" -a | tr ' ' '\n' | grep -qx ixon; }

# ---- Bytes that are no key -------------------------------------------------------------------

# Each form leaves a field and the main menu as they were: never an Esc (which would close the
# field, or end the program at the main menu), never a typed character. In a field: Newton's
# second law solved for the mass, with 9.8 typed into the acceleration field; after the forms,
# 686 for the force gives 70.00 kilograms.
esc=1b
st="1b 5c"
# A run of the base64 of a clipboard (OSC 52) reply, 3000 bytes: far past any bound a decoder
# might keep.
long_text=$(seq 2000 | base64 -w0 | head -c 3000)
forms=(
  "OSC title ended by BEL|$esc $(hex ']0;a title') 07"
  "OSC colour report ended by ST|$esc $(hex ']11;rgb:ffff/ffff/ffff') $st"
  "OSC 52 reply of 3000 bytes|$esc $(hex "]52;c;$long_text") 07"
  "DCS report|$esc $(hex 'P1$r0m') $st"
  "DCS of 3000 bytes|$esc $(hex "P1\$r$long_text") $st"
  "APC|$esc $(hex '_Gi=1;OK') $st"
  "PM|$esc $(hex '^private 55') $st"
  "SOS|$esc $(hex 'Xstring 55') $st"
  "CSI with 100 parameters|$esc $(hex "[$(printf '1;%.0s' $(seq 99))1m")"
  "CSI longer than 32 bytes|$esc $(hex '[?1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16c')"
  "SGR mouse report with minus signs|$esc $(hex '[<0;-5;-5M')"
  "CSI with an intermediate then parameters|$esc $(hex '[1 5q')"
  "SS3 with a parameter (Ctrl-F1)|$esc $(hex 'O5P')"
  "SS3 with parameters|$esc $(hex 'O1;5Q')"
  "ESC 7 (Alt+7 in tmux)|$esc $(hex '7')"
  "ESC ( B|$esc $(hex '(B')"
  "ESC # 8|$esc $(hex '#8')"
  "ESC SP F|$esc $(hex ' F')"
  "ESC \\ alone|$st"
  "Alt with punctuation|$esc $(hex '!') $esc $(hex '~') $esc $(hex '=')"
  "C1 CSI as U+009B with parameters|c2 9b $(hex '55;55A')"
  "C1 OSC as U+009D ended by U+009C|c2 9d $(hex '0;a title 55') c2 9c"
  "C1 DCS as U+0090 ended by ST|c2 90 $(hex '1$r55m') $st"
  "C1 APC as U+009F ended by BEL|c2 9f $(hex 'G55') 07"
  "C1 controls alone (U+0085, U+009C)|c2 85 c2 9c"
)
# The same C1 forms as single bytes, in a locale that is not UTF-8.
forms_8bit=(
  "C1 CSI as 0x9B with parameters|9b $(hex '55;55A')"
  "C1 OSC as 0x9D ended by 0x9C|9d $(hex '0;a title 55') 9c"
  "C1 DCS as 0x90 ended by ST|90 $(hex '1$r55m') $st"
  "C1 SOS, PM and APC|98 $(hex '55') 9c 9e $(hex '55') 9c 9f $(hex '55') 07"
  "C1 controls alone (0x85, 0x9C)|85 9c"
  "ESC # 8|$esc $(hex '#8')"
  "ESC 7|$esc $(hex '7')"
)

# Sends each form of the array named $1 and fails when one changes the screen from $2; $3 names
# the place.
forms_leave_screen() {
  local -n list=$1
  local form name
  for form in "${list[@]}"; do
    name=${form%%|*}
    # shellcheck disable=SC2086
    bytes ${form#*|}
    sleep 0.3
    [ "$(screen_text)" = "$2" ] || fail "$name changed $3"
  done
}

# tmux's own Alt keys with digits, punctuation, Enter and Backspace (it sends each as ESC and the
# key): none is an Esc, none types a character. Fails when one changes the screen from $1.
alt_keys_leave_screen() {
  local key
  for key in M-7 M-1 M-0 "M-(" "M-#" "M-\\" M-. M-Enter M-BSpace M-Tab; do
    keys "$key"
    sleep 0.2
    [ "$(screen_text)" = "$1" ] || fail "tmux's $key changed $2"
  done
}

# The mass page with 9.8 typed in its first field; sets $field to its screen.
mass_field() {
  wait_for "Main Menu" || fail "no main menu"
  keys Enter Up Up Right Enter
  wait_for "Variable to Solve" || fail "no Variable to Solve menu"
  keys Down Enter
  wait_for "SOLVE FOR MASS" || fail "no mass page"
  sleep 0.2
  tmux -L "$sock" send-keys -t q -l 9.8
  wait_for "9.8" || fail "9.8 not typed"
  sleep 0.2
  field=$(screen_text)
}

# Ends the mass page from its field: 686 for the force must give 70.00 kilograms.
mass_result() {
  keys Enter
  tmux -L "$sock" send-keys -t q -l 686
  keys Enter
  wait_for "70.00 kilograms" || fail "the result is not 70.00 kilograms: a byte of a form reached a field"
  leave n Escape Escape
}

start
mass_field
forms_leave_screen forms "$field" "the field"
alt_keys_leave_screen "$field" "the field"
# A control string that never ends: keys typed after it are taken into it, until an Esc (after a
# pause) ends it; that Esc leaves no field, and the next keys are keys again. The same for one
# opened by U+009D.
for opening in "$esc $(hex ']0;never ended 55')" "c2 9d $(hex '0;never ended 55')"; do
  # shellcheck disable=SC2086
  bytes $opening
  sleep 0.3
  tmux -L "$sock" send-keys -t q -l 66
  sleep 0.3
  [ "$(screen_text)" = "$field" ] || fail "keys inside an open control string reached the field"
  keys Escape
  sleep 0.3
  [ "$(screen_text)" = "$field" ] || fail "the Esc that ends an open control string acted"
done
mass_result
echo "e2e: control strings of any length, control sequences, escape sequences, Alt with punctuation and C1 controls leave a field as it was"

# At the main menu: every form moves no highlight and ends nothing; Down then does.
start
wait_for "Main Menu" || fail "no main menu"
sleep 0.2
menu=$(screen_text)
before=$(highlight_row)
forms_leave_screen forms "$menu" "the main menu"
alt_keys_leave_screen "$menu" "the main menu"
[ "$(highlight_row)" = "$before" ] || fail "a form moved the highlight"
keys Down
sleep 0.2
[ "$(highlight_row)" != "$before" ] || fail "Down after the forms did not move the highlight"
leave Escape
echo "e2e: the same forms leave the main menu as it was"

# Outside UTF-8 (LANG=C), the C1 controls as single bytes, in a field and at the main menu.
start "$work" "export LANG=C LC_ALL=C"
mass_field
forms_leave_screen forms_8bit "$field" "the field under LANG=C"
mass_result
start "$work" "export LANG=C LC_ALL=C"
wait_for "Main Menu" || fail "no main menu under LANG=C"
sleep 0.2
menu=$(screen_text)
forms_leave_screen forms_8bit "$menu" "the main menu under LANG=C"
leave Escape
echo "e2e: under LANG=C the C1 controls as bytes leave a field and the main menu as they were"

# ---- Flow control ----------------------------------------------------------------------------

# Ctrl-S freezes nothing: Down after it moves the highlight, and Ctrl-Q is no key either (Enter
# then opens the menu Down chose). The terminal's own flow control is on again after the exit.
start "$work" "stty ixon"
wait_for "Main Menu" || fail "no main menu"
sleep 0.2
flow_control_on && fail "flow control is on while the program runs"
before=$(highlight_row)
keys C-s Down
sleep 0.3
[ "$(highlight_row)" != "$before" ] || fail "Down after Ctrl-S did not move the highlight"
keys C-q Enter
wait_for "►Relativity◄" || fail "Ctrl-Q or Enter after Ctrl-S did not reach the menu as they should"
keys Escape
wait_for "►Main Menu◄" || fail "Esc did not leave the Relativity menu"
leave Escape
[ "$(cat "$work/stty.after")" = "$(cat "$work/stty.before")" ] ||
  fail "the terminal's modes after the exit are not those before"
flow_control_on || fail "flow control not on after the exit"
echo "e2e: Ctrl-S and Ctrl-Q do nothing, Down after them moves the highlight; ixon is back after the exit"

# ---- A terminal too small for the page -------------------------------------------------------

for key in Escape q Q; do
  start
  wait_for "Main Menu" || fail "no main menu"
  keys Down Enter
  wait_for "►Relativity◄" || fail "no Relativity menu"
  tmux -L "$sock" resize-window -t q -x 36 -y 10
  wait_for "This one is 36x10." || fail "no size notice at 36x10"
  # Other keys wait: growing the window back goes on where it was.
  if [ "$key" = Escape ]; then
    keys Down
    sleep 0.2
    tmux -L "$sock" resize-window -t q -x 80 -y 25
    wait_for "►Relativity◄" || fail "growing the window back did not give the Relativity menu back"
    keys Escape
    wait_for "►Main Menu◄" || fail "the menu did not go on after the window grew back"
    tmux -L "$sock" resize-window -t q -x 36 -y 10
    wait_for "This one is 36x10." || fail "no size notice at 36x10 the second time"
  fi
  leave "$key"
  wait_for "Exit from ≡ QUORLIX ≡" || fail "$key at 36x10: no farewell line"
  [ "$(cat "$work/stty.after")" = "$(cat "$work/stty.before")" ] || fail "$key at 36x10: modes not restored"
  echo "e2e: $key in a terminal of 36x10 ends the program with the farewell and status 0"
done

# ---- F1 over the plot window -----------------------------------------------------------------

start
to_quadratic_plot
sleep 0.2
plot=$(screen_text)
keys F1
wait_for "Keys in the plot window" || fail "F1 over the plot shows no plot help"
wait_for "This plot" || fail "the plot's help does not say what the plot shows"
keys Escape
for _ in $(seq 100); do
  [ "$(screen_text)" = "$plot" ] && break
  sleep 0.05
done
[ "$(screen_text)" = "$plot" ] || fail "closing the plot's help did not give the plot back"
keys Escape
sleep 0.2
keys Escape Escape
wait_for "►Main Menu◄" || fail "no main menu after the plot"
leave Escape
echo "e2e: F1 over the plot window shows its help, and Esc gives the plot back"

# ---- GNU screen ------------------------------------------------------------------------------

# Inside GNU screen with its default settings (not the user's own .screenrc), one Esc at the main
# menu ends the program; the keys before it are read as in tmux.
mkdir -m 700 "$work/screens"
for term in screen screen.xterm-256color; do
  rm -f "$work/screen.status"
  start "$work" "export SCREENDIR='$work/screens' SCREENRC=/dev/null
screen -T $term sh -c \"'$BINARY'; echo \\\$? > '$work/screen.status'\"
echo \"[exit status \$?]\"
exec sleep 60"
  wait_for "Main Menu" || fail "$term: no main menu inside GNU screen"
  sleep 0.3
  keys Down Enter
  wait_for "►Relativity◄" || fail "$term: Down and Enter did not open the Relativity menu"
  keys Escape
  wait_for "►Main Menu◄" || fail "$term: one Esc did not leave the Relativity menu"
  sleep 0.3
  keys Escape
  for _ in $(seq 40); do
    [ -s "$work/screen.status" ] && break
    sleep 0.05
  done
  [ "$(cat "$work/screen.status" 2>/dev/null)" = 0 ] ||
    fail "$term: one Esc at the main menu did not end the program with status 0 inside GNU screen"
  wait_for "[exit status 0]" || fail "$term: GNU screen did not end"
  echo "e2e: inside GNU screen (TERM=$term) one Esc acts"
done

# GNU screen as it comes (altscreen off) ignores the alternate screen its description names: the
# page is cleared on the way out, so that the farewell and the shell after it do not land in the
# middle of the menu left standing.
rm -f "$work/screen.status"
start "$work" "export SCREENDIR='$work/screens' SCREENRC=/dev/null
screen -T screen sh -c \"'$BINARY'; echo \\\$? > '$work/screen.status'; echo shell goes on; read x\"
echo \"[exit status \$?]\"
exec sleep 60"
wait_for "Main Menu" || fail "no main menu inside GNU screen"
sleep 0.3
keys Down Escape
wait_for "shell goes on" || fail "the program did not end inside GNU screen"
sleep 0.2
left=$(screen_text)
case $left in
  *"Main Menu"* | *"QUORLIX ≡  Version"* | *"Relativity Physics"*)
    fail "the page was left standing inside GNU screen:
$left" ;;
esac
grep -q "^Exit from ≡ QUORLIX ≡ *$" <<< "$left" || fail "no farewell line of its own inside GNU screen:
$left"
keys Enter
wait_for "[exit status 0]" || fail "GNU screen did not end"
echo "e2e: inside GNU screen the page is cleared on the way out, the farewell on a line of its own"
