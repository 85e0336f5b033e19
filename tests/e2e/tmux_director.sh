#!/usr/bin/env bash
# A director's slips with the real kalvado in tmux, on a fresh year with a
# printer that is not there: the printer menu works without a tournament,
# a page length the printer cannot take is refused, a printer that is not
# ready skips the command and leaves the program running, and Esc on the
# top bar asks before it ends the run (Esc at the question stays).
set -u
bin="$1"
. "$(dirname "$0")/lib.sh"
e2e_setup director
KEY_PAUSE=0.3
running() { [ ! -e "$work/exit" ]; }

mkdir -p "$data"
# A printer device that is not plugged in: never ready.
echo "printer = /dev/usb/lp97" > "$data/kalvado.cfg"
start_kalvado

# Принтер / Страница on a year without a tournament: the dialog itself.
keys 'П'
wait_for "Страница" || fail "the printer menu did not open"
keys Enter
wait_for "Введите длину страницы" || fail "no page-length prompt"
screen | grep -qF "служебные данные" && fail "the page length wanted the tournament"
screen | grep -qF "отсутствуют" && fail "the page length wanted the deals"
# 614 lines: more than the printer's page-length code takes.
keys BSpace BSpace BSpace 6 1 4 Enter
wait_for "Invalid number" || fail "a page of 614 lines was accepted"
keys Enter
wait_gone "Invalid number" || fail "the refusal stayed"
keys Escape
wait_gone "Введите длину страницы" || fail "the page-length prompt stayed"
running || fail "the program ended after the page length"

# Шрифт / Карточные символы with the printer not ready: the command is
# skipped with the printer's message, and the menu is back.
wait_for "Поля" || fail "the printer menu is not open"
keys Down Down Enter
wait_for "Карточные символы" || fail "the type menu did not open"
keys Up Enter
wait_for "Включите принтер" || fail "no printer prompt"
keys Enter
wait_for "Принтер не готов" || fail "no printer-not-ready message"
sleep 3.5
running || fail "a printer that is not ready ended the program"
wait_gone "Принтер не готов" || fail "the printer message stayed"
wait_for "Турнир" || fail "no menu after the skipped command"
screen | grep -qF "Включите принтер" && fail "the printer prompt stayed"

# Esc up to the top bar, then Esc there: the question; Esc at it stays.
for _ in 1 2 3 4; do
  screen | grep -qF "Закончить работу" && break
  keys Escape
done
wait_for "Закончить работу ?" || fail "Esc on the top bar did not ask"
running || fail "Esc on the top bar ended the program without asking"
keys Escape
wait_gone "Закончить работу" || fail "Esc at the question did not go back"
sleep 0.5
running || fail "Esc at the question ended the program"
quit_from_bar
[ "$(stat -c %s "$data/Inf.98")" = 19 ] || fail "Inf.98 is not 19 bytes"
exit 0
