#!/usr/bin/env bash
# A director's first steps with the real kalvado in tmux: a deal set is
# generated, the tournament is created from the parameter form, the run is
# ended with Esc and Yes; the year's files have the sizes and parameters asked for.
set -u
bin="$1"
. "$(dirname "$0")/lib.sh"
e2e_setup event
start_kalvado

# Генератор / Новый набор: 28 deals, no backup copy.
new_deal_set 28
wait_size statist.98 $((28 * 53)) || fail "statist.98 is $(size statist.98) bytes"

# Турнир / Ввод параметров: the warning, then the form: 8 pairs, scale 16, 4 boards.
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
quit_from_bar

[ "$(size tours.98)" = $((8 * 64)) ] || fail "tours.98 is $(size tours.98) bytes"
[ "$(size deals.98)" = $((28 * 4 * 24)) ] || fail "deals.98 is $(size deals.98) bytes"
[ "$(size Tabl.98)" = 2048 ] || fail "Tabl.98 is $(size Tabl.98) bytes"
[ "$(size penalty.98)" = 2048 ] || fail "penalty.98 is $(size penalty.98) bytes"
[ "$(size names.98)" = $((8 * 37)) ] || fail "names.98 is $(size names.98) bytes"
[ "$(size Inf.98)" = 19 ] || fail "Inf.98 is $(size Inf.98) bytes"
# pairs (offset 5), boards per match (12), scale (13), total boards (14), tables (16)
inf=$(od -An -tu1 -v "$data/Inf.98" | tr -s ' \n' ' ')
set -- $inf
[ "$6 ${13} ${14} ${15} ${17}" = "8 4 16 28 4" ] || fail "Inf.98 holds $inf"
# The seating of round 1, board 1: 1-2 3-4 5-6 7-8.
seats=$(od -An -tu1 -v -j0 -N2 "$data/deals.98"; od -An -tu1 -v -j72 -N2 "$data/deals.98")
[ "$(echo $seats)" = "1 2 7 8" ] || fail "board 1 seats $seats"
exit 0
