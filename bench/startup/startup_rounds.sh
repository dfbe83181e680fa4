#!/usr/bin/env bash
# The start-up rounds, run by scripts/bench on its virtual X display (no
# window manager; a session bus of its own). Starts Kalkuron, the bare floor
# window and, where installed, xcalc and galculator, in turn, ROUNDS times
# each after WARMUP untimed rounds, and prints start time (exec to mapped
# window), resident memory half a second after the map and CPU time; then
# Kalkuron's start-up stages beside the floor's, from STAGE_ROUNDS runs each
# with the stage clock preloaded.
#
#   bench/startup/startup_rounds.sh BUILD_DIR ROUNDS WARMUP STAGE_ROUNDS
set -euo pipefail

build=$1
rounds=$2
warmup=$3
stage_rounds=$4
watcher=$build/bench/startup/map_watcher
probe=$(realpath "$build/bench/startup/stage_probe.so")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each program: its label, how the watcher knows its window, its command.
labels=(Kalkuron floor)
declare -A match=([Kalkuron]="--name|Kalkuron" [floor]="--name|Kalkuron floor")
declare -A command=([Kalkuron]="$build/app/qt/kalkuron" [floor]="$build/bench/startup/startup_floor")
if command -v xcalc >/dev/null; then
    labels+=(xcalc) match[xcalc]="--class|XCalc" command[xcalc]=xcalc
fi
if command -v galculator >/dev/null; then
    labels+=(galculator) match[galculator]="--class|Galculator" command[galculator]=galculator
fi

# One start; appends "label key=value ..." to the results file.
run() {
    local results=$1 label=$2
    shift 2
    local line
    if line=$("$watcher" "${match[$label]%%|*}" "${match[$label]#*|}" "$@" -- ${command[$label]} 2>>"$work/stderr"); then
        echo "$label $line" >>"$results"
    else
        echo "bench: $label did not start: $(tail -n 1 "$work/stderr")" >&2
    fi
}

# min, median and max of a column of numbers
stats() {
    sort -g | awk '{ v[NR] = $1 }
        END {
            if (NR == 0) { print "- - -"; exit }
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            print v[1], m, v[NR]
        }'
}

# the values of one key for one label
column() {
    awk -v label="$2" -v key="$3" '$1 == label {
        for (i = 2; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) print kv[2] } }' "$1"
}

median() { column "$@" | stats | awk '{ print $2 }'; }

for ((i = 0; i < warmup; ++i)); do
    for label in "${labels[@]}"; do run "$work/warmup" "$label"; done
done
for ((i = 0; i < rounds; ++i)); do
    for label in "${labels[@]}"; do run "$work/rounds" "$label"; done
done

echo "Start-up: $rounds rounds, each program in turn (after $warmup untimed rounds); no window manager."
echo "Start = exec to MapNotify of the top-level window; RSS = VmRSS 0.5 s after the map;"
echo "CPU = the program's user+system time until it is ended (its start, then 0.5 s idle)."
echo
printf '%-11s %4s  %8s %8s %8s  %7s %7s %7s  %7s %7s %7s\n' program runs "start ms" "" "" "RSS MiB" "" "" "CPU ms" "" ""
printf '%-11s %4s  %8s %8s %8s  %7s %7s %7s  %7s %7s %7s\n' "" "" min median max min median max min median max
for label in "${labels[@]}"; do
    runs=$(column "$work/rounds" "$label" start_ms | wc -l)
    read -r smin smed smax < <(column "$work/rounds" "$label" start_ms | stats)
    read -r rmin rmed rmax < <(column "$work/rounds" "$label" rss_kib | awk '{ print $1 / 1024 }' | stats)
    read -r cmin cmed cmax < <(column "$work/rounds" "$label" cpu_ms | stats)
    printf '%-11s %4d  %8.1f %8.1f %8.1f  %7.2f %7.2f %7.2f  %7.1f %7.1f %7.1f\n' "$label" "$runs" \
        "$smin" "$smed" "$smax" "$rmin" "$rmed" "$rmax" "$cmin" "$cmed" "$cmax"
done
echo
k_start=$(median "$work/rounds" Kalkuron start_ms)
f_start=$(median "$work/rounds" floor start_ms)
k_rss=$(median "$work/rounds" Kalkuron rss_kib)
f_rss=$(median "$work/rounds" floor rss_kib)
k_min=$(column "$work/rounds" Kalkuron start_ms | stats | awk '{ print $1 }')
f_min=$(column "$work/rounds" floor start_ms | stats | awk '{ print $1 }')
k_cpu=$(median "$work/rounds" Kalkuron cpu_ms)
f_cpu=$(median "$work/rounds" floor cpu_ms)
awk -v ks="$k_start" -v fs="$f_start" -v kr="$k_rss" -v fr="$f_rss" -v kc="$k_cpu" -v fc="$f_cpu" -v km="$k_min" -v fm="$f_min" 'BEGIN {
    ratio = ks / fs; extra = (kr - fr) / 1024
    printf "Kalkuron / floor, median start: %.3f   (goal <= 1.05: %s)\n", ratio, ratio <= 1.05 ? "met" : "NOT met"
    printf "Kalkuron - floor, median RSS:   %+.2f MiB (goal <= +2 MiB: %s)\n", extra, extra <= 2 ? "met" : "NOT met"
    printf "Kalkuron / floor, median CPU:   %.3f   (for reference)\n", kc / fc
    printf "Kalkuron / floor, min start:    %.3f   (for reference: the least disturbed runs)\n", km / fm
}'

# The stages, timed in runs of their own with the stage clock preloaded.
for ((i = 0; i < stage_rounds; ++i)); do
    for label in Kalkuron floor; do
        run "$work/stages" "$label" --preload "$probe" --stages "$work/stage_marks"
    done
done
echo
echo "Stages: median ms over $stage_rounds runs each, with the stage clock (bench/startup/stage_probe.cpp) preloaded."
printf '%-44s %10s %10s\n' stage Kalkuron floor
stage() {
    local title=$1 from=$2 to=$3 label k=() value
    for label in Kalkuron floor; do
        value=$(awk -v label="$label" -v from="$from" -v to="$to" '$1 == label {
                a = ""; b = ""
                for (i = 2; i <= NF; ++i) {
                    split($i, kv, "=")
                    if (kv[1] == from "_ms") a = kv[2]
                    if (kv[1] == to "_ms") b = kv[2]
                }
                if (from == "exec") a = 0
                if (a != "" && b != "") print b - a }' "$work/stages" | stats | awk '{ print $2 }')
        k+=("$value")
    done
    printf '%-44s %10s %10s\n' "$title" "${k[0]}" "${k[1]}"
}
stage "exec -> libraries loaded (probe constructor)" exec linked
stage "  -> main" linked main
stage "  -> QApplication constructed" main qapp_end
stage "  -> window built (show called)" qapp_end show_begin
stage "  -> show returned" show_begin show_end
stage "  -> window mapped" show_end mapped
stage "exec -> window mapped" exec mapped
