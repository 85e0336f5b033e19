#!/usr/bin/env bash
# Drives the real kalvado in tmux: the title and menu on a fresh data
# directory, a second start refused while the first runs, Esc on the top bar
# and Yes end the run and leaves the year's parameter and colour files; a closed
# terminal (SIGHUP) ends the run as Exit does.
set -u
bin="$1"
. "$(dirname "$0")/lib.sh"
e2e_setup e2e

start_kalvado
wait_for "Турнир" || fail "no menu bar"
wait_for "Обработка данных текущего турнира" || fail "no help line"

# A second kalvado in the same directory is refused while the first runs.
out=$(cd "$data" && "$bin" 98 2>&1 </dev/null); rc=$?
[ "$rc" -ne 0 ] || fail "a second kalvado in the same directory started"
echo "$out" | grep -q "another Kalvado" || fail "no clear refusal: $out"

# Esc on the top bar asks; Enter (Yes) ends the run with code 0 and the year's files.
quit_from_bar
[ "$(stat -c %s "$data/Inf.98")" = 19 ] || fail "Inf.98 is not 19 bytes"
[ "$(stat -c %s "$data/Colors.98")" = 4 ] || fail "Colors.98 is not 4 bytes"
tm kill-server 2>/dev/null

# A year the program cannot keep is refused before anything is written.
mkdir -p "$work/bad"
(cd "$work/bad" && "$bin" 2156 </dev/null >/dev/null 2>&1); rc=$?
[ "$rc" -ne 0 ] || fail "year 2156 was accepted"
[ -z "$(ls -A "$work/bad")" ] || fail "a refused year left files"

# The terminal goes away: the program ends by itself, as on Exit.
tm -f /dev/null new-session -d -s k -x 80 -y 25 \
  "cd '$data' && TERM=xterm-256color '$bin' 98; echo \$? > '$work/exit2'"
wait_for "Dudize Dozar" || fail "no title screen on the second run"
# This session's own program (other tests run the same binary at the same time).
pane=$(tm display -p -t k '#{pane_pid}')
pid=$(pgrep -P "$pane" -x kalvado || true)
[ -n "$pid" ] || fail "kalvado not found under the pane"
tm kill-server
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "kalvado kept running after its terminal closed"; fi
