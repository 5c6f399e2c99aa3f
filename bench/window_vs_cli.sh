#!/usr/bin/env bash
# Times the main window's subdirectory search (headless, from "&OK" to
# "Gefunden: N") against qen-suche -r, both at their default threads, on the
# same generated tree in the page cache, with the common term in both case
# modes. Each round runs the two in turn, the first of them alternating from
# round to round, so that load from elsewhere falls on both; prints their
# medians and the median of the rounds' ratios.
#
# usage: bench/window_vs_cli.sh BUILD_DIR   (RUNS=9 by default; QEN_BENCH_LISTINGS=20000)
set -euo pipefail

build_dir=${1:?usage: bench/window_vs_cli.sh BUILD_DIR}
build_dir=$(cd "$build_dir" && pwd)
runs=${RUNS:-9}
listings=${QEN_BENCH_LISTINGS:-20000}
qen_suche="$build_dir/cli/qen-suche"
window_bench="$build_dir/bench/qen-window-search-bench"
make_corpus="$build_dir/bench/qen-bench-corpus"
corpus="$build_dir/bench-corpus-$listings"
term=LOCATE
goal_ratio=1.15

for tool in "$qen_suche" "$window_bench" "$make_corpus"; do
    [[ -x $tool ]] || { echo "bench: $tool is missing; build first" >&2; exit 2; }
done

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
prepare_corpus

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One timed window search in microseconds (after an untimed one); its hits
# count goes to $work/window.hits.
window_once() {
    local line
    line=$(QT_QPA_PLATFORM=offscreen "$window_bench" $ignore "$corpus" "$term" 1 2>/dev/null | tail -1)
    [[ $line =~ ^median_seconds=([0-9.]+)\ hits=([0-9]+)$ ]] || { echo "bench: window search failed: $line" >&2; exit 1; }
    echo "${BASH_REMATCH[2]}" >"$work/window.hits"
    awk -v s="${BASH_REMATCH[1]}" 'BEGIN { printf "%d\n", s * 1000000 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f\n", a / b }'; }

status=0
goal=yes
printf '%-8s %-7s %7s | %12s %12s | %8s\n' term case hits window "qen-suche" ratio
for ignore in "" -i; do
    label=match
    [[ $ignore == -i ]] && label=ignore
    cli_hits=$("$qen_suche" -r -c $ignore -- "$term" "$corpus" | sed 's/^Gefunden: //')
    : >"$work/window.times"
    : >"$work/cli.times"
    : >"$work/ratios"
    for ((round = 0; round < runs; round++)); do
        if ((round % 2 == 0)); then
            window_us=$(window_once)
            cli_us=$(time_once "$qen_suche" -r $ignore -- "$term" "$corpus")
        else
            cli_us=$(time_once "$qen_suche" -r $ignore -- "$term" "$corpus")
            window_us=$(window_once)
        fi
        echo "$window_us" >>"$work/window.times"
        echo "$cli_us" >>"$work/cli.times"
        ratio "$window_us" "$cli_us" >>"$work/ratios"
    done
    window_hits=$(cat "$work/window.hits")
    if [[ $window_hits != "$cli_hits" ]]; then
        echo "bench: the window found $window_hits listings, qen-suche $cli_hits ('$term' $ignore)" >&2
        status=1
    fi
    window_median=$(median <"$work/window.times")
    cli_median=$(median <"$work/cli.times")
    r=$(median <"$work/ratios")
    awk -v r="$r" -v g="$goal_ratio" 'BEGIN { exit !(r > g) }' && goal=no
    printf '%-8s %-7s %7s | %9s ms %9s ms | %8.2f\n' "$term" "$label" "$window_hits" \
        "$(ms "$window_median")" "$(ms "$cli_median")" "$r"
done

echo
echo "Medians of $runs alternating rounds (the ratio: of the rounds' ratios), tree in the page cache: $listings listings under $corpus"
echo "Load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Goal (window at most $goal_ratio x qen-suche -r, both at their default threads): $goal"
exit $status
