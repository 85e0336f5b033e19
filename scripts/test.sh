#!/usr/bin/env bash
# Sets up, builds and runs every test (warnings are errors): a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer, and between them every
# fuzz target for a few seconds (scripts/fuzz.sh, a clang build of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVADO_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
bash scripts/fuzz.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKALVADO_SANITIZE=ON -DKALVADO_BENCH=OFF -DKALVADO_WERROR=ON
cmake --build build-asan -j"$jobs"
# The tests' own environment sets ASAN_OPTIONS; UBSan's options come from here.
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j"$jobs"
