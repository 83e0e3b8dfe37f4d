#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a while, starting from the seed corpus of fuzz/corpus.
#
#   tools/fuzz.sh [SECONDS] [TARGET ...]
#
# SECONDS per target (default 5); targets: lengths, designfile, ini, design_property (default
# all). RUNS=N runs N inputs per target instead of a time. JOBS=N runs N processes per target.
# Inputs found to add coverage go to build/fuzz/corpus/TARGET; a crash leaves its input in
# build/fuzz/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-5}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(lengths designfile ini design_property)
CC=${FUZZ_CC:-clang-14}
CXX=${FUZZ_CXX:-clang++-14}
if ! command -v "$CXX" >/dev/null; then
    echo "fuzz: $CXX is missing (cmake/deps.sh installs it)" >&2
    exit 1
fi
OUT=build/fuzz
if [ ! -f "$OUT/CMakeCache.txt" ]; then
    CC=$CC CXX=$CXX cmake -S fuzz -B "$OUT" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
names=()
for t in "${TARGETS[@]}"; do names+=("fuzz_$t"); done
cmake --build "$OUT" -j"$(nproc)" --target "${names[@]}" >/dev/null

status=0
for t in "${TARGETS[@]}"; do
    seeds=fuzz/corpus/$t
    [ "$t" = design_property ] && seeds=fuzz/corpus/designfile
    corpus=$OUT/corpus/$t
    mkdir -p "$corpus"
    limit=(-max_total_time="$SECONDS_EACH")
    [ -n "${RUNS:-}" ] && limit=(-runs="$RUNS")
    log=$OUT/$t.log
    if (cd "$OUT" && QT_QPA_PLATFORM=offscreen ./fuzz_"$t" "${limit[@]}" -max_len=4096 \
            -jobs="${JOBS:-1}" -workers="${JOBS:-1}" -print_final_stats=1 \
            "corpus/$t" "../../$seeds") >"$log" 2>&1; then
        runs=$(grep -h 'stat::number_of_executed_units' "$log" "$OUT"/fuzz-*.log 2>/dev/null |
               awk '{s += $2} END {print s + 0}')
        echo "fuzz_$t: ${runs} inputs, no failure"
    else
        echo "fuzz_$t: FAILED, see $log" >&2
        tail -n 30 "$log" >&2
        status=1
    fi
    rm -f "$OUT"/fuzz-*.log
done
exit $status
