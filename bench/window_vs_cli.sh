#!/usr/bin/env bash
# Times the main window's subdirectory search from "&OK" until what it found
# is painted against qen-suche -r as a whole process (its start included),
# both at their default threads, on the trees of 20,000 and 200,000 small
# listings in the page cache, with the common term in both case modes. On a
# real X server (an Xvfb of its own, where Xvfb is installed: the clock stops
# once the server has handled every request of the last paint) and
# offscreen. Each round runs the two in turn, the first of them alternating
# from round to round; a ratio is the median of the rounds' ratios.
#
# usage: bench/window_vs_cli.sh BUILD_DIR   (RUNS=9 by default, RUNS_MANY=5
#        on the 200,000 listings; QEN_BENCH_LISTINGS=20000, QEN_BENCH_MANY=200000)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
RUNS=${RUNS:-9} bench_setup "${1:?usage: bench/window_vs_cli.sh BUILD_DIR}"
window_bench_setup
prepare_trees
goal_ratio=1.15
term=LOCATE
first_timed=itself # window_once prints the time the window took

# One window search in microseconds, timed inside the window's process after
# an untimed one; its hits go to $work/window.hits.
window_once() {
    local line
    line=$(QT_QPA_PLATFORM=$platform "$window_bench" "${ignore[@]}" "$tree" "$term" 1 2>/dev/null | tail -1)
    [[ $line =~ ^median_seconds=([0-9.]+)\ hits=([0-9]+)$ ]] || { echo "bench: window search failed: $line" >&2; exit 1; }
    echo "${BASH_REMATCH[2]}" >"$work/window.hits"
    awk -v s="${BASH_REMATCH[1]}" 'BEGIN { printf "%d\n", s * 1000000 }'
}

status=0
goal=yes
echo "The window from \"&OK\" to its last paint against qen-suche -r as a process, both at their default threads (load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-9s %-8s %-7s %7s | %12s %12s | %8s\n' platform tree case hits window "qen-suche" ratio
for platform in "${platforms[@]}"; do
    for tree in "$small_tree" "$many_tree"; do
        for mode in match ignore; do
            ignore=()
            [[ $mode == ignore ]] && ignore=(-i)
            cli_hits=$("$qen_suche" -r -c "${ignore[@]}" -- "$term" "$tree" | sed 's/^Gefunden: //')
            first=(window_once)
            second=("$qen_suche" -r "${ignore[@]}" -- "$term" "$tree")
            pair "$(rounds_for "$tree")"
            window_hits=$(cat "$work/window.hits")
            if [[ $window_hits != "$cli_hits" ]]; then
                echo "bench: the window ($platform) found $window_hits listings, qen-suche $cli_hits in $tree" >&2
                status=1
            fi
            judge "$goal_ratio"
            [[ $judged == over* ]] && goal=no
            printf '%-9s %-8s %-7s %7s | %9s ms %9s ms | %8.2f %s\n' "$platform" \
                "$(basename "$tree" | sed 's/bench-corpus-//')" "$mode" "$cli_hits" \
                "$first_ms" "$second_ms" "$ratio" "$judged"
        done
    done
done
echo "Medians of $runs rounds ($(rounds_for "$many_tree") on the 200,000 listings), trees in the page cache"
echo "Load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Goal (the window from \"&OK\" to its last paint at most $goal_ratio x qen-suche -r as a process): $goal"
exit $status
