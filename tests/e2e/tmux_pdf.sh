#!/usr/bin/env bash
# Drives the real kalvado in tmux with the PDF printer destination set in
# the user's own configuration (HOME/.config/kalvado/kalvado.cfg) and a
# command in the data directory's kalvado.cfg: the names list printed with
# F5 becomes Names.000.pdf with the list's text; the data directory's
# command is refused with a message and never runs.
set -u
bin="$1"
. "$(dirname "$0")/lib.sh"
e2e_setup pdf
KEY_PAUSE=0.3
# A message box: its text, then its key prompt (drawn once the text is typed), then a key.
confirm() {
  wait_for "$1" || fail "no message \"$1\""
  wait_for "Нажмите любую клавишу" || fail "no key prompt under \"$1\""
  keys Enter
}

mkdir -p "$work/home/.config/kalvado" "$data"
echo "printer = pdf:" > "$work/home/.config/kalvado/kalvado.cfg"
echo "printer = |touch '$work/ran'" > "$data/kalvado.cfg"
start_kalvado -u XDG_CONFIG_HOME -u KALVADO_PRINTER HOME="'$work/home'"

# A tournament of 8 pairs, as a director starts one.
keys 'Т'
wait_for "Ввод параметров" || fail "the tournament menu did not open"
keys Down Down Down Enter
confirm "Внимание"
wait_for "Количество участников" || fail "no parameter form"
keys 8 Enter 1 6 Enter 4
keys F10
confirm "Для работы понадобится файл"
confirm "с д а ч !"
wait_for "Выход" || fail "no menu after the creation"

# The names list, printed with F5.
keys Escape
keys Right
keys Enter
wait_for "Просмотр/печать" || fail "the names menu did not open"
keys Enter
wait_for "F5 Напечатать" || fail "no names list"
keys F5
# Before the first print; then the file destination prints at once.
confirm "Команда печати из kalvado.cfg каталога данных не выполняется."
wait_file "$data/Names.000.pdf" || fail "no Names.000.pdf"
[ -e "$work/ran" ] && fail "the data directory's command ran"
# Columns of 0.1 inch: the 10 characters per inch the list is printed at.
text=$(pdftotext -layout -fixed 7.2 "$data/Names.000.pdf" - 2>/dev/null)
echo "$text" | grep -qF "Н О М Е Р А    П А Р" || fail "the PDF lacks the list's title: $text"
[ "$(echo "$text" | grep -cE '^ *[0-9]+\.')" = 8 ] || fail "the PDF lacks the 8 pairs: $text"
exit 0
