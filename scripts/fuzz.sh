#!/usr/bin/env bash
# Builds the workspace reader's libFuzzer target with clang and fuzzes it from the seed corpus the
# build makes. Arguments go to libFuzzer (default: -runs=10000000). New inputs collect in
# build/fuzz/corpus/workspace; crashing ones are written to build/<preset>/ as crash-*, to be
# added to tests/fuzz/damaged/ once mended.
#
# FUZZ_PRESET=fuzz-throughput fuzzes without the sanitizers, many times faster, for long runs;
# `bash scripts/fuzz.sh -runs=0` (the default preset) then replays the corpus under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${FUZZ_PRESET:-fuzz}

bash scripts/install-deps.sh fuzz
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$(nproc)" --target workspace_fuzzer workspace_fuzz_seeds

corpus=$PWD/build/fuzz/corpus/workspace
mkdir -p "$corpus"
# The largest seed holds 200 azimuth scans; inputs may grow a little beyond it.
max_len=2700000
if [ $# -eq 0 ]; then
  set -- -runs=10000000
fi
cd "build/$preset"
exec ./bin/workspace_fuzzer -max_len=$max_len -rss_limit_mb=4096 -print_final_stats=1 \
  "$@" "$corpus" fuzz-seeds/workspace
