#!/usr/bin/env bash
# The graphic tournament table through the real kalvado in tmux, which shows
# no sixel graphics: a deal set and a new tournament are made as in the
# event script, then "Статус" / "Просмотр таблицы" shows the text version and
# tells the PNG file, which is written beside the reports; a key returns.
set -u
bin="$1"
work=$(mktemp -d)
sock="kalvado-table-$$"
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

# Статус / Просмотр таблицы: nothing played yet, every total 0.
keys 'С'
wait_for "Просмотр таблицы" || fail "the status menu did not open"
keys Down Enter
wait_for "Таблица записана в файл Table.000.png" || fail "no text table telling the PNG file"
wait_for "Нажмите любую клавишу" || fail "no key prompt under the table"
screen=$(tm capture-pane -p -t k)
echo "$screen" | grep -qE '^ 8 .* 0 *$' || fail "no row of pair 8 with its total"
[ "$(head -c 8 "$work/data/Table.000.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "Table.000.png is not a PNG image"
keys Space
wait_gone "Таблица записана в файл" || fail "a key did not leave the table"
wait_for "Просмотр таблицы" || fail "no menu after the table"
keys Escape
keys Escape
wait_for "Закончить работу ?" || fail "Esc on the top bar did not ask"
keys Enter
for _ in $(seq 1 50); do [ -e "$work/exit" ] && break; sleep 0.1; done
[ "$(cat "$work/exit" 2>/dev/null)" = 0 ] || fail "the program did not end with 0"
exit 0
