#!/usr/bin/env bash
# The Windows program's start-up rounds, run by scripts/bench windows in a
# Wine session on its virtual X display: starts kalkuron.exe, the control
# floor (the same window and controls, nothing else) and the bare floor (an
# empty window) in turn, ROUNDS times each after WARMUP untimed rounds, and
# prints start time (exec to mapped window) and resident memory of each, the
# ratios of the medians, and the sizes of the programs.
#
#   bench/win32/startup_rounds.sh MAP_WATCHER KALKURON_EXE CONTROL_FLOOR_EXE BARE_FLOOR_EXE ROUNDS WARMUP
set -euo pipefail
watcher=$1
rounds=$5
warmup=$6
labels=(Kalkuron controls bare)
declare -A title=([Kalkuron]=Kalkuron [controls]="Kalkuron control floor" [bare]="Kalkuron floor")
declare -A program=([Kalkuron]=$2 [controls]=$3 [bare]=$4)
results=$(mktemp)
trap 'rm -f "$results"' EXIT

for round in $(seq $((warmup + rounds))); do
    for label in "${labels[@]}"; do
        line=$("$watcher" --name "${title[$label]}" -- wine "${program[$label]}")
        [ "$round" -le "$warmup" ] || echo "$label $line" >>"$results"
    done
done

# min, median and max of one key's values for one label
stats() {
    awk -v label="$1" -v key="$2" '$1 == label {
        for (i = 2; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) print kv[2] } }' "$results" |
        sort -g | awk '{ v[NR] = $1 }
            END { print v[1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[NR] }'
}
median() { stats "$1" "$2" | cut -d' ' -f2; }

printf '%-10s %26s %16s %14s\n' "" "start ms (min med max)" "RSS KiB (med)" "CPU ms (med)"
for label in "${labels[@]}"; do
    printf '%-10s %26s %16s %14s\n' "$label" "$(stats "$label" start_ms)" "$(median "$label" rss_kib)" \
        "$(median "$label" cpu_ms)"
done
ratio() { awk -v a="$(median Kalkuron start_ms)" -v b="$(median "$1" start_ms)" 'BEGIN { printf "%.3f", a / b }'; }
echo "Start ratio, Kalkuron to the control floor (medians of $rounds rounds): $(ratio controls)"
echo "Start ratio, Kalkuron to the bare floor (medians of $rounds rounds): $(ratio bare)"
echo "kalkuron.exe: $(stat -c %s "$2") bytes; control floor: $(stat -c %s "$3") bytes; bare floor: $(stat -c %s "$4") bytes"
