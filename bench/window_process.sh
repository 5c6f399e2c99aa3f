#!/usr/bin/env bash
# Times the main window as a whole process against qen-suche -r as a whole
# process, both at their default threads, on the same generated tree in the
# page cache, with the common term in both case modes: the window is
# started, its subdirectory search run once from "&OK" until what it found
# is painted, and the window quits (qen-window-search-bench with RUNS 0).
# On a real X server (Xvfb, where it is installed: the window then maps,
# draws and paints through X) and offscreen. The rows on a tree of one
# listing give what starting and quitting alone cost each program. Each round runs the
# two in turn, the first of them alternating from round to round; a ratio
# is the median of the rounds' ratios.
#
# usage: bench/window_process.sh BUILD_DIR   (RUNS=9 by default;
#        QEN_BENCH_LISTINGS=20000, QEN_BENCH_MANY=200000)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
RUNS=${RUNS:-9} bench_setup "${1:?usage: bench/window_process.sh BUILD_DIR}"
window_bench_setup
prepare_trees
term=LOCATE
mkdir "$work/one"
printf 'LOCATE 1, 1\r\n' >"$work/one/ONE.LST"

# The window's process: one search, painted, then the end.
window_search() {
    QT_QPA_PLATFORM=$platform "$window_bench" "$@" 0 2>/dev/null
}

status=0
echo "The window as a process against qen-suche -r as a process, both at their default threads (load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-9s %-8s %-7s %7s | %12s %12s | %8s\n' platform tree case hits window "qen-suche" ratio
for platform in "${platforms[@]}"; do
    for tree in "$work/one" "$small_tree" "$many_tree"; do
        for mode in match ignore; do
            ignore=()
            [[ $mode == ignore ]] && ignore=(-i)
            [[ $tree == "$work/one" && $mode == ignore ]] && continue
            window_hits=$(window_search "${ignore[@]}" "$tree" "$term" | sed -n 's/^hits=//p')
            cli_hits=$("$qen_suche" -r -c "${ignore[@]}" -- "$term" "$tree" | sed 's/^Gefunden: //')
            if [[ $window_hits != "$cli_hits" ]]; then
                echo "bench: the window ($platform) found '$window_hits' listings, qen-suche $cli_hits in $tree" >&2
                status=1
            fi
            first=(window_search "${ignore[@]}" "$tree" "$term")
            second=("$qen_suche" -r "${ignore[@]}" -- "$term" "$tree")
            pair "$(rounds_for "$tree")"
            name=one
            [[ $tree != "$work/one" ]] && name=$(basename "$tree" | sed 's/bench-corpus-//')
            printf '%-9s %-8s %-7s %7s | %9s ms %9s ms | %8.2f\n' "$platform" "$name" "$mode" "$cli_hits" \
                "$first_ms" "$second_ms" "$ratio"
        done
    done
done
echo "Medians of $runs rounds ($(rounds_for "$many_tree") on the 200,000 listings), trees in the page cache"
echo "Load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "No goal: the window's row is bench/window_vs_cli.sh; this one shows what starting costs each program"
exit $status
