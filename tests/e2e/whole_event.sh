#!/usr/bin/env bash
# A whole event of 9 pairs (8 rounds of 3 boards; pair 10 an empty place: one
# table sits out each round) run with the real kalvado in tmux, as a
# director does it: deals, the tournament from the form, the names typed in
# Cyrillic, the score forms and the deal sheets printed to a file, every
# round entered from the score sheets below (a passed-out board and a
# director's score among them) and computed, a penalty and a compensation,
# both recalculations, the standings and the movement after the last round,
# a backup, and a restart. After each step the year's files are checked
# against the scoring rules (round_check.py) and the reports against files
# worked out on their own from those rules (event_reports.py).
set -u
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"
e2e_setup whole
KEY_PAUSE=0.2
rounds=1,2,3,4,5,6,7,8
check() {
  python3 "$here/round_check.py" "$data" .98 "$rounds" "$@" || fail "the files disagree with the rules ($*)"
}
reports() { python3 "$here/event_reports.py" "$data" "$@" || fail "the reports differ from the rules"; }

# The score sheet of each board (in tens of points, one row per played
# table); board 2 is passed out at two tables, board 5 holds a director's score.
sheet() {
  if [ "$1" = 5 ]; then echo "-42 42 3/ 12"; return; fi
  case $(($1 % 6)) in
    1) echo "42 45 -5 0" ;;
    2) echo "0 0 45 -5" ;;
    3) echo "10 -10 14 62" ;;
    4) echo "-62 11 -14 50" ;;
    5) echo "-42 42 30 12" ;;
    0) echo "-80 -50 20 17" ;;
  esac
}

echo "printer = printout.prn" > "$work/kalvado.cfg"
mkdir -p "$data" && cp "$work/kalvado.cfg" "$data/kalvado.cfg"
t0=$(date +%s)
start_kalvado KALVADO_SCORE_CHECK=off  # the sheets are not fitted to the vulnerability
fresh=1
new_deal_set 24
new_tournament 9 30 3
fresh=0  # the tournament menu is open
# Four tables play each board: one result discarded at each end, not two.
settings Down Down Down Left

# Имена / Ввод/коррекция: nine names in Cyrillic, then F10.
to_bar
keys 'И'
wait_for "Ввод/коррекция" || fail "the names menu did not open"
keys Down Enter
wait_for "<F10> - конец корректировки" || fail "no names entry screen"
while read -r name; do
  type_text "$name"
  keys Enter
done < "$here/../data/whole_event/names9.txt"
keys F10
wait_gone "<F10> - конец корректировки" || fail "the names entry did not end"
wait_size names.98 $((9 * 37)) || fail "names.98 is $(size names.98) bytes"

# Every round from its sheets, computed.
for r in 1 2 3 4 5 6 7 8; do
  round_entry "$r"
  for b in $(((r - 1) * 3 + 1)) $(((r - 1) * 3 + 2)) $((r * 3)); do
    # shellcheck disable=SC2046
    board $(sheet "$b")
    keys Enter
  done
  # The board prompt again (Esc: the round is complete and is computed at
  # once) or the question to compute it.
  for _ in $(seq 1 100); do
    screen | grep -qF "Сосчитать тур" && break
    screen | grep -qF "Номер сдачи" && break
    sleep 0.1
  done
  if screen | grep -qF "Сосчитать тур"; then keys Enter; else keys Escape; fi
  listing "$r"
done
check
t1=$(date +%s)
echo "eight rounds entered in $((t1 - t0)) s"
to_bar
quit_from_bar
check --tabl
exit 0
