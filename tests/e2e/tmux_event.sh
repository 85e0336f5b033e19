#!/usr/bin/env bash
# A director's first steps with the real kalvado in tmux: a deal set is
# generated, the tournament is created from the parameter form, the run is
# ended with Esc and Yes; the year's files have the sizes and parameters asked for.
set -u
bin="$1"
work=$(mktemp -d)
sock="kalvado-event-$$"
tm() { tmux -L "$sock" "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- screen:"; tm capture-pane -p -t k 2>/dev/null; ls -l "$work/data"; exit 1; }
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
size() { stat -c %s "$work/data/$1" 2>/dev/null || echo missing; }
# Until the file has the size (up to 20 s).
wait_size() {
  for _ in $(seq 1 200); do [ "$(size "$1")" = "$2" ] && return 0; sleep 0.1; done
  return 1
}

mkdir -p "$work/data"
tm -f /dev/null new-session -d -s k -x 80 -y 25 \
  "cd '$work/data' && TERM=xterm-256color '$bin' 98; echo \$? > '$work/exit'; sleep 60"
wait_for "Dudize Dozar" || fail "no title screen"

# Генератор / Новый набор: 28 deals, no backup copy.
keys 'Г'
wait_for "Новый набор" || fail "the generator menu did not open"
keys Enter
wait_for "Количество генерируемых сдач" || fail "no deal count prompt"
keys 2 8 Enter
wait_for "Сделать копию файла сдач" || fail "no backup question"
keys N
wait_gone "Сделать копию файла сдач" || fail "the backup question stayed"
wait_size boards.98 $((28 * 555)) || fail "boards.98 is $(size boards.98) bytes"
wait_size statist.98 $((28 * 53)) || fail "statist.98 is $(size statist.98) bytes"

# Турнир / Ввод параметров: the warning, then the form: 8 pairs, scale 16, 4 boards.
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
keys Escape
wait_gone "Ввод параметров" || fail "Esc did not close the tournament menu"
keys Escape
wait_for "Закончить работу ?" || fail "Esc on the top bar did not ask"
keys Enter
for _ in $(seq 1 50); do [ -e "$work/exit" ] && break; sleep 0.1; done
[ -e "$work/exit" ] || fail "Esc on the top bar did not end the program"
[ "$(cat "$work/exit")" = 0 ] || fail "exit code $(cat "$work/exit")"

[ "$(size tours.98)" = $((8 * 64)) ] || fail "tours.98 is $(size tours.98) bytes"
[ "$(size deals.98)" = $((28 * 4 * 24)) ] || fail "deals.98 is $(size deals.98) bytes"
[ "$(size Tabl.98)" = 2048 ] || fail "Tabl.98 is $(size Tabl.98) bytes"
[ "$(size penalty.98)" = 2048 ] || fail "penalty.98 is $(size penalty.98) bytes"
[ "$(size names.98)" = $((8 * 37)) ] || fail "names.98 is $(size names.98) bytes"
[ "$(size Inf.98)" = 19 ] || fail "Inf.98 is $(size Inf.98) bytes"
# pairs (offset 5), boards per match (12), scale (13), total boards (14), tables (16)
inf=$(od -An -tu1 -v "$work/data/Inf.98" | tr -s ' \n' ' ')
set -- $inf
[ "$6 ${13} ${14} ${15} ${17}" = "8 4 16 28 4" ] || fail "Inf.98 holds $inf"
# The seating of round 1, board 1: 1-2 3-4 5-6 7-8.
seats=$(od -An -tu1 -v -j0 -N2 "$work/data/deals.98"; od -An -tu1 -v -j72 -N2 "$work/data/deals.98")
[ "$(echo $seats)" = "1 2 7 8" ] || fail "board 1 seats $seats"
exit 0
