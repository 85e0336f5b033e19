#!/usr/bin/env bash
# Sets up, builds and starts Kalvado in its data directory
# (KALVADO_DATA, by default ~/kalvado-data). Arguments go to kalvado (the year).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kalvado
data="${KALVADO_DATA:-$HOME/kalvado-data}"
mkdir -p "$data"
[ -e "$data/read.me" ] || cp data/read.me "$data/" 2>/dev/null || true
cd "$data"
exec "$OLDPWD/build/kalvado" "$@"
