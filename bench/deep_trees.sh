#!/usr/bin/env bash
# Times qen-suche -r against grep -r on trees of one directory in the other,
# 1,000, 13,000 and 50,000 levels deep (QEN_BENCH_DEEP), each level with a
# listing that comes after its subdirectory in result order, so the walk
# searches them on its way back up and opens each level again. Every row
# runs under a limit of descriptors of 20 and of 1024 (ulimit -n): qen-suche
# on one thread against grep (which has one), and qen-suche on its default
# threads against grep. Both must name every level's listing.
#
#   bench/deep_trees.sh BUILD_DIR
#
# The two commands alternate from round to round (RUNS_DEEP rounds, 5; 3
# on the deepest tree); the ratio is the median of the rounds' ratios.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
bench_setup "${1:-build}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# limited LIMIT COMMAND...: COMMAND under a limit of LIMIT descriptors.
limited() {
    local limit=$1
    shift
    bash -c 'ulimit -n "$0" && exec "$@"' "$limit" "$@"
}

echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %-6s %-9s %12s %10s %8s\n' levels limit threads qen-suche_ms grep_ms ratio
for levels in ${QEN_BENCH_DEEP:-1000 13000 50000}; do
    tree="$build_dir/bench-deep-$levels"
    if [[ ! -f $tree.made || $make_corpus -nt $tree.made ]]; then
        echo "Making the tree of $levels levels in $tree ..."
        rm -rf "$tree" && "$make_corpus" "$tree" "$levels" deep && touch "$tree.made"
    fi
    rounds=${RUNS_DEEP:-5}
    ((levels >= 50000)) && rounds=${RUNS_DEEP:-3}
    for limit in 20 1024; do
        for threads in 1 default; do
            [[ $threads == 1 ]] && qen_threads=(-j 1) || qen_threads=()
            first=(limited "$limit" "$qen_suche" -r "${qen_threads[@]}" LOCATE "$tree")
            second=(limited "$limit" grep -r -l -F LOCATE "$tree")
            found=$("${first[@]}" | wc -l)
            grepped=$("${second[@]}" | wc -l)
            if ((found != levels || grepped != levels)); then
                echo "bench: $levels levels under a limit of $limit: qen-suche names $found, grep $grepped" >&2
                exit 1
            fi
            pair "$rounds"
            printf '%-8s %-6s %-9s %12s %10s %8s\n' "$levels" "$limit" "$threads" "$first_ms" "$second_ms" "$ratio"
        done
    done
done
echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg)"
