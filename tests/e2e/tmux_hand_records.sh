#!/usr/bin/env bash
# Drives the real kalvado in tmux on a fresh data directory as a director
# would: a new deal set from the generator menu, its export to PBN from the
# same menu, the same export from the command line, the PBN file imported
# back (the deal files come out byte for byte as generated) and a damaged
# PBN file refused with the deal files untouched.
set -u
bin="$1"
. "$(dirname "$0")/lib.sh"
e2e_setup pbn

# The generator menu (its hot key on the bar, unless it is still open after
# the last command), then the item by its hot key.
generator_item() {
  sleep 0.3
  if ! tm capture-pane -p -t k | grep -qF "Новый набор"; then
    tm send-keys -t k "Г"
    wait_for "Сгенерировать новый набор сдач" || fail "no generator menu"
    sleep 0.5
  fi
  tm send-keys -t k "$1"
}

start_kalvado
wait_for "Обработка данных текущего турнира" || fail "no help line"
sleep 0.5

# 20 deals, no copy.
generator_item "Н"
wait_for "Количество генерируемых сдач" || fail "no count prompt"
tm send-keys -t k BSpace "20" Enter
wait_for "Сделать копию файла сдач" || fail "no copy question"
tm send-keys -t k n
sleep 0.5
cp "$work/data/boards.98" "$work/boards.generated"
cp "$work/data/statist.98" "$work/statist.generated"

# The export from the menu.
generator_item "Э"
wait_for "Введите имя файла PBN" || fail "no file name prompt"
tm send-keys -t k "hands.pbn" Enter
wait_for "Записан файл PBN hands.pbn, сдач: 20" || fail "the export did not end"
wait_for "20 / 20" || fail "no board count on the progress bar"
tm send-keys -t k Space
[ "$(grep -c '^\[Board ' "$work/data/hands.pbn")" = 20 ] || fail "not 20 games"
[ "$(grep -c '^\[DoubleDummyTricks "[0-9a-d]\{20\}"\]' "$work/data/hands.pbn")" = 20 ] || fail "no analysis"
head -1 "$work/data/hands.pbn" | grep -q $'^% PBN 2.1\r$' || fail "no PBN header with CR LF"

# The command line, beside the running program: the same games (the side file is used).
(cd "$work/data" && "$bin" --export-pbn 98 cli.pbn) || fail "command-line export failed"
cmp -s "$work/data/hands.pbn" "$work/data/cli.pbn" || fail "the command line wrote other games"

# A damaged copy is refused and changes nothing.
sed '0,/^\[Deal "N:/s/^\[Deal "N:[^ ]*/[Deal "N:-/' "$work/data/hands.pbn" > "$work/data/bad.pbn"
generator_item "И"
wait_for "Введите имя исходного файла" || fail "no source prompt"
tm send-keys -t k "bad.pbn" Enter
wait_for "Сдача 1: рука N не указана (-)" || fail "the damaged file was not refused"
wait_for "Нажмите любую клавишу" || fail "the refusal does not wait for a key"
tm send-keys -t k Space
cmp -s "$work/data/boards.98" "$work/boards.generated" || fail "a refused import changed boards.98"
cmp -s "$work/data/statist.98" "$work/statist.generated" || fail "a refused import changed statist.98"

# A new set, then the PBN file brings the exported one back.
generator_item "Н"
wait_for "Количество генерируемых сдач" || fail "no count prompt"
tm send-keys -t k BSpace "5" Enter
wait_for "Сделать копию файла сдач" || fail "no copy question"
tm send-keys -t k n
sleep 0.5
generator_item "И"
wait_for "Введите имя исходного файла" || fail "no source prompt"
tm send-keys -t k "hands.pbn" Enter
for _ in $(seq 1 100); do
  cmp -s "$work/data/statist.98" "$work/statist.generated" && break
  sleep 0.1
done
cmp -s "$work/data/boards.98" "$work/boards.generated" || fail "imported pictures differ from the generated ones"
cmp -s "$work/data/statist.98" "$work/statist.generated" || fail "imported cards differ from the generated ones"
echo "PASS"
