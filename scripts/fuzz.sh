#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds libFuzzer targets of fuzz/ with clang, AddressSanitizer and UBSan (the core library
# instrumented too) in their own build folder and runs them for a fixed time.
# Usage: scripts/fuzz.sh TARGET [SECONDS]   (default 120)
#        scripts/fuzz.sh TARGET,TARGET… [SECONDS] or all [SECONDS]: the targets at once, each
#        on one core, niced, with a line of figures for each at the end
#   TARGET: rtf_reader, ini_file, picture_checks, vcard_reader, vcard_import, postcode_file or
#   book_answer (fuzz/TARGET_fuzz.cpp)
# Seeds: the matching material of the corpora folder next to the repository when present,
# and the kept inputs of tests/data/fuzz/TARGET (every input that once crashed a target).
# The growing corpus and any crashing input stay in the build folder; a crash ends the run
# with a non-zero status and the input's path. Each run's log is fuzz-logs/TARGET.log there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
what="${1:?usage: scripts/fuzz.sh TARGET[,TARGET…]|all [SECONDS]}"
seconds="${2:-120}"
build="${QUORVEX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
corpora="${QUORVEX_CORPORA_DIR:-$root/../shared/corpora}"
all_targets=(rtf_reader ini_file picture_checks vcard_reader vcard_import postcode_file book_answer)

# Sets seeds, max_len and dict_name (fuzz/NAME.dict names the tokens of the format) for a target.
settings() {
  seeds=()
  dict_name="$1"
  add_seeds() { for d in "$@"; do [[ -d "$d" ]] && seeds+=("$d"); done; return 0; }
  case "$1" in
  rtf_reader)
    add_seeds "$corpora"/rtf/{samples,malformed,pairs-striprtf,pairs-pandoc,pairs-rtfpipe-html,pairs-rtfparserkit}
    max_len=65536 ;;
  ini_file)
    add_seeds "$root/tests/data/prefs"
    max_len=4096 ;;
  picture_checks)
    add_seeds "$corpora"/images/{bmp,ico,tga}
    max_len=262144 ;;
  vcard_reader | vcard_import)
    add_seeds "$corpora"/contacts/{vcard-ezvcard,vcard-roundcube}
    dict_name=vcard
    max_len=65536 ;;
  postcode_file)
    # The head of the real list: its heading and a few hundred quoted lines.
    local au="$corpora/au-postcodes/australian_postcodes_2020-11-15.csv"
    if [[ -f "$au" ]]; then
      mkdir -p "$build/fuzz-seeds/postcode_file"
      head -c 8192 "$au" >"$build/fuzz-seeds/postcode_file/au-head.csv"
      head -n 150 "$au" | cut -d, -f2-4 >"$build/fuzz-seeds/postcode_file/au-plain.csv"
      add_seeds "$build/fuzz-seeds/postcode_file"
    fi
    add_seeds "$corpora"/contacts/csv-thunderbird
    max_len=16384 ;;
  book_answer)
    add_seeds "$corpora"/isfdb
    max_len=16384 ;;
  *)
    echo "unknown fuzz target: $1 (${all_targets[*]}, all)" >&2
    exit 2 ;;
  esac
  add_seeds "$root/tests/data/fuzz/$1"
}

IFS=, read -r -a targets <<<"$what"
[[ "$what" == all ]] && targets=("${all_targets[@]}")
for target in "${targets[@]}"; do settings "$target"; done # unknown names stop here

sanitizers="address,undefined"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DQUORVEX_BUILD_FUZZ=ON -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCH=OFF >/dev/null
nice cmake --build "$build" --target "${targets[@]/%/_fuzz}" -j"${QUORVEX_JOBS:-2}"

export QT_QPA_PLATFORM=offscreen
# Leaks are left out: the targets keep one application object and Qt's caches for the run.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}"

# Runs one target in the foreground.
run() {
  local target="$1"
  settings "$target"
  local work="$build/fuzz-work/$target"            # the growing corpus; never part of the repository
  local artifacts="$build/fuzz-artifacts/$target/" # crashing inputs land here
  mkdir -p "$work" "$artifacts"
  local dict=()
  [[ -f "$root/fuzz/$dict_name.dict" ]] && dict=(-dict="$root/fuzz/$dict_name.dict")
  local start=$SECONDS status=0
  nice "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$artifacts" "${dict[@]}" \
    "$work" "${seeds[@]}" || status=$?
  echo "fuzzing $target ran $((SECONDS - start)) s"
  [[ $status -eq 0 ]] || return "$status"
  echo "fuzzing $target finished without a crash; crashing inputs would be in $artifacts"
}

if [[ ${#targets[@]} -eq 1 ]]; then
  run "${targets[0]}"
  exit
fi

# The targets at once, each on one core (libFuzzer runs one process).
logs="$build/fuzz-logs"
mkdir -p "$logs"
declare -A pids
for target in "${targets[@]}"; do
  (run "$target") >"$logs/$target.log" 2>&1 &
  pids[$target]=$!
done
failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then status=ok; else status=CRASH; failed=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' || echo '?')
  ran=$(grep -o "fuzzing $target ran [0-9]* s" "$logs/$target.log" | grep -o '[0-9]* s$' || echo '? s')
  corpus=$(find "$build/fuzz-work/$target" -type f | wc -l)
  echo "$target: $status, $runs inputs run in $ran, $corpus in the corpus (log: $logs/$target.log)"
done
exit "$failed"
