#!/usr/bin/env bash
# The check of impossible scores with the real kalvado in tmux: 620 typed on
# board 1 (nobody vulnerable) shows the warning and, at F10, the question;
# answered Yes, the result file holds exactly what the same sheet stores
# with the check switched off.
set -u
bin="$1"
. "$(dirname "$0")/lib.sh"
e2e_setup check

# One run in its own directory: deals, an 8-pair tournament, board 1 of
# round 1 with 620 at table 1 (copied down to the others), saved with F10.
run() {
  local check="$2"
  data="$work/$1"
  sock="kalvado-check-$$-$1"  # one tmux server per run
  start_kalvado KALVADO_SCORE_CHECK=$check
  new_deal_set 28
  new_tournament 8 16 4

  # Турнир / Ввод/коррекция, round 1, board 1.
  keys Up Up Up Enter
  wait_for "Номер тура" || fail "no round prompt"
  keys 1 Enter
  wait_for "Номер сдачи" || fail "no board prompt"
  keys Enter
  wait_for "Включен режим начального ввода" || fail "no score sheet"
  keys 6 2 Enter
  if [ "$check" = on ]; then
    wait_for "Такого результата не бывает при этой зоне" || fail "no warning for 620 on board 1"
    keys F10
    wait_for "Есть невозможные результаты. Всё равно сохранить ?" || fail "no exit question"
    keys y
  else
    wait_for "   620" || fail "620 not on the sheet"
    tm capture-pane -p -t k | grep -qF "Такого результата" && fail "a warning with the check off"
    keys F10
  fi
  wait_for "прерывание" || fail "the scored board is not shown"
  keys Escape
  wait_for "Данные в туре введены не полностью" || fail "no incomplete-round question"
  keys n
  wait_for "Номер тура" || fail "no round prompt after the round"
  keys Escape
  wait_gone "Номер тура" || fail "Esc did not leave the round prompt"
  wait_for "Ввод параметров" || fail "no tournament menu after the round entry"
  keys Escape
  wait_gone "Ввод параметров" || fail "Esc did not close the tournament menu"
  quit_from_bar
  tm kill-server 2>/dev/null
}

run checked on
run unchecked off
# Board 1, table 1: NS 1, EW 2, score 620 (little-endian 108 2).
first=$(od -An -tu1 -v -N4 "$work/checked/deals.98" | tr -s ' ')
[ "$first" = " 1 2 108 2" ] || fail "board 1 table 1 holds$first"
cmp -s <(head -c 96 "$work/checked/deals.98") <(head -c 96 "$work/unchecked/deals.98") ||
  fail "board 1 stored differently with the check on"
exit 0
