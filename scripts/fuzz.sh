#!/usr/bin/env bash
# Builds one libFuzzer target of fuzz/ with clang, AddressSanitizer and UBSan (the core library
# instrumented too) in its own build folder and runs it for a fixed time.
# Usage: scripts/fuzz.sh TARGET [SECONDS]   (default 120)
#   TARGET: rtf_reader, ini_file or picture_checks (fuzz/TARGET_fuzz.cpp)
# Seeds: the matching material of the corpora folder next to the repository when present,
# and the kept inputs of tests/data/fuzz/TARGET (every input that once crashed a target).
# The growing corpus and any crashing input stay in the build folder; a crash ends the run
# with a non-zero status and the input's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target="${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}"
seconds="${2:-120}"
build="${QUORVEX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
corpora="${QUORVEX_CORPORA_DIR:-$root/../shared/corpora}"

seeds=()
add_seeds() { for d in "$@"; do [[ -d "$d" ]] && seeds+=("$d"); done; return 0; }
case "$target" in
rtf_reader)
  add_seeds "$corpora"/rtf/{samples,malformed,pairs-striprtf,pairs-pandoc,pairs-rtfpipe-html,pairs-rtfparserkit}
  max_len=65536 ;;
ini_file)
  add_seeds "$root/tests/data/prefs"
  max_len=4096 ;;
picture_checks)
  add_seeds "$corpora"/images/{bmp,ico,tga}
  max_len=262144 ;;
*)
  echo "unknown fuzz target: $target (rtf_reader, ini_file, picture_checks)" >&2
  exit 2 ;;
esac
add_seeds "$root/tests/data/fuzz/$target"

sanitizers="address,undefined"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DQUORVEX_BUILD_FUZZ=ON -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCH=OFF >/dev/null
nice cmake --build "$build" --target "${target}_fuzz" -j"${QUORVEX_JOBS:-2}"

work="$build/fuzz-work/$target"            # the growing corpus; never part of the repository
artifacts="$build/fuzz-artifacts/$target/" # crashing inputs land here
mkdir -p "$work" "$artifacts"

export QT_QPA_PLATFORM=offscreen
# Leaks are left out: the targets keep one application object and Qt's caches for the run.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}"
# A target's dictionary (fuzz/TARGET.dict) names the tokens of its format.
dict=()
[[ -f "$root/fuzz/$target.dict" ]] && dict=(-dict="$root/fuzz/$target.dict")
"$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$artifacts" "${dict[@]}" \
  "$work" "${seeds[@]}"
echo "fuzzing $target finished without a crash; crashing inputs would be in $artifacts"
