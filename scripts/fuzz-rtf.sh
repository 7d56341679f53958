#!/usr/bin/env bash
# Builds the RTF reader's libFuzzer target with clang (the core library instrumented too) in
# its own build folder and runs it for a fixed time. Seeds: the RTF corpora next to the
# repository when present, and the kept crash inputs of tests/data/rtf-fuzz.
# Usage: scripts/fuzz-rtf.sh [seconds]   (default 120)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUORVEX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-120}"
corpora="${QUORVEX_CORPORA_DIR:-$root/../shared/corpora}"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DQUORVEX_BUILD_FUZZ=ON -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCH=OFF >/dev/null
nice cmake --build "$build" --target rtf_reader_fuzz -j"${QUORVEX_JOBS:-2}"

work="$build/fuzz-work/rtf"          # the growing corpus; never part of the repository
artifacts="$build/fuzz-artifacts/rtf/" # crashing inputs land here
mkdir -p "$work" "$artifacts"
seeds=()
[[ -d "$corpora/rtf" ]] && seeds+=("$corpora/rtf/samples" "$corpora/rtf/malformed" \
  "$corpora/rtf/pairs-striprtf" "$corpora/rtf/pairs-pandoc" "$corpora/rtf/pairs-rtfpipe-html" \
  "$corpora/rtf/pairs-rtfparserkit")
[[ -d "$root/tests/data/rtf-fuzz" ]] && seeds+=("$root/tests/data/rtf-fuzz")

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
"$build/fuzz/rtf_reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts" "$work" "${seeds[@]}"
echo "fuzzing finished without a crash; crashing inputs would be in $artifacts"
