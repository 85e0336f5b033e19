#!/usr/bin/env bash
# Smoke test of RUSFON.COM in DOSBox, headless: starts it twice in one DOS
# session and then PROBE.COM; each exit code goes to a file through an
# errorlevel ladder, the second start's message is redirected to a file.
#   dosbox_smoke.sh <RUSFON.COM> <PROBE.COM> [dosbox]
set -euo pipefail

rusfon=$1
probe=$2
dosbox=${3:-dosbox}
limit=${RUSFON_DOSBOX_TIMEOUT:-60}

work=$(mktemp -d "${TMPDIR:-/tmp}/rusfon-dosbox.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/c" "$work/home"
expected_message="$work/expected.txt"
printf 'Программа Rusfon уже загружена\n\r' | iconv -f UTF-8 -t CP866 >"$expected_message"
cp "$rusfon" "$work/c/RUSFON.COM"
cp "$probe" "$work/c/PROBE.COM"

# DOS batch files want CR LF.
dos_text() { sed 's/$/\r/' >"$1"; }

dos_text "$work/c/RUN.BAT" <<'EOF'
@ECHO OFF
RUSFON
CALL CODE.BAT EXIT1.TXT
RUSFON >MSG.TXT
CALL CODE.BAT EXIT2.TXT
PROBE
CALL CODE.BAT EXIT3.TXT
EOF
# Writes the errorlevel (0-9, or "10+") to the file named by %1. A ladder of
# jumps: a redirection on an IF line opens its file even when the test fails.
{
  echo "IF ERRORLEVEL 10 GOTO L10"
  for n in 9 8 7 6 5 4 3 2 1; do echo "IF ERRORLEVEL $n GOTO L$n"; done
  echo "ECHO 0 >%1"
  echo "GOTO END"
  for n in 1 2 3 4 5 6 7 8 9; do printf ':L%s\nECHO %s >%%1\nGOTO END\n' "$n" "$n"; done
  printf ':L10\nECHO 10+ >%%1\n:END\n'
} | dos_text "$work/c/CODE.BAT"

cat >"$work/dosbox.conf" <<'EOF'
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=svga_s3
memsize=4
[render]
frameskip=0
aspect=false
[cpu]
core=normal
cycles=fixed 20000
[mixer]
nosound=true
[midi]
mpu401=none
mididevice=none
[sblaster]
sbtype=none
oplmode=none
[gus]
gus=false
[speaker]
pcspeaker=false
tandy=off
disney=false
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
serial3=disabled
serial4=disabled
[dos]
xms=true
ems=true
umb=true
keyboardlayout=none
EOF

status=0
HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout --kill-after=5 "$limit" "$dosbox" -conf "$work/dosbox.conf" \
  -c "mount c \"$work/c\"" -c "c:" -c "call RUN.BAT" -c "exit" \
  </dev/null >"$work/dosbox.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  if [ "$status" -ge 124 ]; then
    echo "FAIL: DOSBox did not finish within ${limit}s (a hung resident program?)"
  else
    echo "FAIL: DOSBox exited with $status"
  fi
  cat "$work/dosbox.log"
  exit 1
fi

# The level a ladder wrote, without the DOS line end and padding.
level() { [ -f "$work/c/$1" ] && tr -d '\r\n ' <"$work/c/$1" || echo "missing"; }

fail=0
check() {
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAIL: $1: got '$2', want '$3'"
    fail=1
  fi
}
check "first start exit code" "$(level EXIT1.TXT)" 0
check "second start exit code" "$(level EXIT2.TXT)" 1
check "probe exit code (see probe.asm for the numbers)" "$(level EXIT3.TXT)" 0
if cmp -s "$work/c/MSG.TXT" "$expected_message"; then
  echo "ok: second start's message"
else
  echo "FAIL: second start's message differs:"
  od -An -tx1 "$work/c/MSG.TXT" 2>/dev/null || echo "(no MSG.TXT)"
  fail=1
fi
if [ "$fail" -ne 0 ]; then
  echo "--- DOSBox log"
  cat "$work/dosbox.log"
fi
exit "$fail"
