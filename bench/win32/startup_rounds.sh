#!/usr/bin/env bash
# The Windows program's start-up rounds, run by scripts/bench windows in a
# Wine session on its virtual X display: starts kalkuron.exe and the floor in
# turn, ROUNDS times each after WARMUP untimed rounds, and prints start time
# (exec to mapped window) and resident memory of each, the ratio of the
# medians, and the program's size.
#
#   bench/win32/startup_rounds.sh MAP_WATCHER KALKURON_EXE FLOOR_EXE ROUNDS WARMUP
set -euo pipefail
watcher=$1
rounds=$4
warmup=$5
declare -A title=([Kalkuron]=Kalkuron [floor]="Kalkuron floor")
declare -A program=([Kalkuron]=$2 [floor]=$3)
results=$(mktemp)
trap 'rm -f "$results"' EXIT

for round in $(seq $((warmup + rounds))); do
    for label in Kalkuron floor; do
        line=$("$watcher" --name "${title[$label]}" -- wine "${program[$label]}")
        [ "$round" -le "$warmup" ] || echo "$label $line" >>"$results"
    done
done

# the median of one key's values for one label
median() {
    awk -v label="$1" -v key="$2" '$1 == label {
        for (i = 2; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) print kv[2] } }' "$results" |
        sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-10s %16s %16s\n' "" "start ms (med)" "RSS KiB (med)"
for label in Kalkuron floor; do
    printf '%-10s %16s %16s\n' "$label" "$(median "$label" start_ms)" "$(median "$label" rss_kib)"
done
echo "Start ratio, Kalkuron to the floor (medians of $rounds rounds): $(awk -v a="$(median Kalkuron start_ms)" \
    -v b="$(median floor start_ms)" 'BEGIN { printf "%.3f", a / b }')"
echo "kalkuron.exe: $(stat -c %s "$2") bytes"
