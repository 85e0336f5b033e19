#!/usr/bin/env bash
# The graphic tournament table through the real kalvado in tmux, which shows
# no sixel graphics: a deal set and a new tournament are made as in the
# event script, then "Статус" / "Просмотр таблицы" shows the text version and
# tells the PNG file, which is written beside the reports; a key returns.
set -u
bin="$1"
. "$(dirname "$0")/lib.sh"
e2e_setup table
start_kalvado

# 28 deals; 8 pairs, scale 16, 4 boards a match.
new_deal_set 28
new_tournament 8 16 4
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
[ "$(head -c 8 "$data/Table.000.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "Table.000.png is not a PNG image"
keys Space
wait_gone "Таблица записана в файл" || fail "a key did not leave the table"
wait_for "Просмотр таблицы" || fail "no menu after the table"
keys Escape
quit_from_bar
exit 0
