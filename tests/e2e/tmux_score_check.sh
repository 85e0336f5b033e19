#!/usr/bin/env bash
# The check of impossible scores with the real kalvado in tmux: 620 typed on
# board 1 (nobody vulnerable) shows the warning and, at F10, the question;
# answered Yes, the result file holds exactly what the same sheet stores
# with the check switched off.
set -u
bin="$1"
work=$(mktemp -d)
sock="kalvado-check-$$"  # one tmux server per run: kalvado-check-PID-NAME
tm() { tmux -L "$sock" "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- screen:"; tm capture-pane -p -t k 2>/dev/null; exit 1; }
wait_for() {
  for _ in $(seq 1 200); do
    tm capture-pane -p -t k 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
# Until the pane no longer shows the text (up to 20 s): a lone Esc must have
# been taken before the next key, or the two would read as one Alt key.
wait_gone() {
  for _ in $(seq 1 200); do
    tm capture-pane -p -t k 2>/dev/null | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  return 1
}
keys() { tm send-keys -t k "$@"; }

# One run in its own directory: deals, an 8-pair tournament, board 1 of
# round 1 with 620 at table 1 (copied down to the others), saved with F10.
run() {
  local dir="$work/$1" check="$2"
  sock="kalvado-check-$$-$1"
  mkdir -p "$dir"
  tm -f /dev/null new-session -d -s k -x 80 -y 25 \
    "cd '$dir' && KALVADO_SCORE_CHECK=$check TERM=xterm-256color '$bin' 98; echo \$? > '$dir/exit'; sleep 60"
  wait_for "Dudize Dozar" || fail "no title screen"
  keys 'Г'
  wait_for "Новый набор" || fail "the generator menu did not open"
  keys Enter
  wait_for "Количество генерируемых сдач" || fail "no deal count prompt"
  keys 2 8 Enter
  wait_for "Сделать копию файла сдач" || fail "no backup question"
  keys N
  wait_gone "Сделать копию файла сдач" || fail "the backup question stayed"
  keys Escape
  wait_gone "Новый набор" || fail "Esc did not close the generator menu"
  keys 'Т'
  wait_for "Ввод параметров" || fail "the tournament menu did not open"
  keys Down Down Down Enter
  wait_for "Нажмите любую клавишу" || fail "no warning before the form"
  keys Enter
  wait_for "Количество участников" || fail "no parameter form"
  keys 8 Enter 1 6 Enter 4
  keys F10
  wait_for "Для работы понадобится файл из 28 сдач" || fail "no deal-file notice"
  wait_for "Нажмите любую клавишу" || fail "the deal-file notice was not typed out"
  keys Enter
  wait_for "Выход" || fail "no menu after the creation"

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
  keys Escape
  wait_for "Закончить работу ?" || fail "Esc on the top bar did not ask"
  keys Enter
  for _ in $(seq 1 50); do [ -e "$dir/exit" ] && break; sleep 0.1; done
  [ -e "$dir/exit" ] || fail "the program did not end"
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
