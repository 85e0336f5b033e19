#!/usr/bin/env bash
# A whole event of 16 pairs (15 rounds of two boards, 8 tables) on the VP
# scale of 40, run with the real kalvado in tmux: the seating of round 1
# corrected by hand before its entry (the pairs of table 1 change places),
# every round entered with swings far beyond the scale's 20-IMP cap and
# computed; the year's files are checked against the scoring rules by
# round_check.py after the rounds and after the exit.
set -u
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"
e2e_setup sixteen
KEY_PAUSE=0.2
rounds=$(seq -s, 1 15)
check() { python3 "$here/round_check.py" "$data" .98 "$rounds" "$@" || fail "the files disagree with the rules ($*)"; }

# Eight rows a board (tens of points), shifted by one table each board.
sheet() {
  local rows=(142 -142 60 -50 42 45 -5 199) k out=""
  for k in 0 1 2 3 4 5 6 7; do out+="${rows[$(((k + $1) % 8))]} "; done
  echo "$out"
}

t0=$(date +%s)
start_kalvado KALVADO_SCORE_CHECK=off  # the sheets are not fitted to the vulnerability
fresh=1
new_deal_set 30
new_tournament 16 40 2
fresh=0

# Расписание / Ввод номеров for round 1: table 1 seats 2 NS and 1 EW.
to_bar
keys 'И'
keys Right
wait_for "Ввод номеров" || fail "no schedule menu"
keys End Enter
wait_for "Номер тура" || fail "no round prompt of the seating entry"
type_text 1
keys Enter
wait_for "Введите рассадку на тур N 1" || fail "no seating screen"
type_text 2
keys Down
type_text 1
keys F10
wait_gone "Введите рассадку на тур N 1" || fail "F10 did not leave the seating screen"
seat=$(od -An -tu1 -v -N2 "$data/deals.98" | tr -s ' ')
[ "$seat" = " 2 1" ] || fail "board 1 table 1 seats$seat, want 2 1"

for r in $(seq 1 15); do
  round_entry "$r"
  # shellcheck disable=SC2046
  board $(sheet $((2 * r - 1)))
  keys Enter
  # shellcheck disable=SC2046
  board $(sheet $((2 * r)))
  keys Enter
  for _ in $(seq 1 100); do
    screen | grep -qF "Сосчитать тур" && break
    screen | grep -qF "Номер сдачи" && break
    sleep 0.1
  done
  if screen | grep -qF "Сосчитать тур"; then keys Enter; else keys Escape; fi
  listing "$r"
done
check
to_bar
quit_from_bar
check --tabl
echo "the 16-pair event in $(($(date +%s) - t0)) s"
exit 0
