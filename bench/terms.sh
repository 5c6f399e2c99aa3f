#!/usr/bin/env bash
# Times the matcher's kinds beyond one fixed term against ripgrep, on the
# trees of 20,000 and 200,000 small listings, on every number of threads from
# 1 to the cores, rg always on the same number:
#   - several fixed terms: -e GOSUB -e RETURN -e LOCATE against rg -F with
#     the same three (goal 0.8);
#   - patterns: -E 'GOSUB +[0-9]+', -E 'OPEN .* FOR (INPUT|OUTPUT)' and
#     -E -i 'print +using' against rg with the same pattern (goal 1.0);
#   - every term: --all-terms -e OPEN -e CLOSE against the way it is done
#     without it, rg -l -F OPEN | xargs rg -l -F CLOSE (goal 0.8).
# With QEN_BASELINE naming another build's qen-suche, also one fixed term
# (both terms of the corpus, both case modes) against that build's, on the
# same threads (goal 1.05: the matcher must not cost the common case).
# Each pair runs in alternating rounds; the figure is the median of the
# rounds' ratios. Every pair is checked to report the same files.
#
# usage: bench/terms.sh BUILD_DIR   (RUNS=11, RUNS_MANY=5, QEN_BENCH_LISTINGS,
#        QEN_BENCH_MANY, QEN_BENCH_THREADS="1 2 4" to take fewer counts)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
bench_setup "${1:?usage: bench/terms.sh BUILD_DIR}"

cores=$(nproc)
read -r -a thread_counts <<<"${QEN_BENCH_THREADS:-$(seq -s ' ' 1 "$cores")}"

prepare_trees

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
goals=yes

# Both commands of the row report the same files.
same_files() {
    "${first[@]}" 2>/dev/null | LC_ALL=C sort >"$work/first.out" || true
    "${second[@]}" 2>/dev/null | LC_ALL=C sort >"$work/second.out" || true
    if ! cmp -s "$work/first.out" "$work/second.out"; then
        echo "bench: the two report other files for: $row" >&2
        diff "$work/first.out" "$work/second.out" | head -5 >&2
        status=1
    fi
}

# row TREE THREADS GOAL NAME: times first against second and prints the row.
row() {
    local tree=$1 threads=$2 goal=$3
    row=$4
    same_files
    pair "$(rounds_for "$tree")"
    judge "$goal"
    printf '%-7s %-36s %3s %6s | %9s ms %9s ms | %5.2f %s\n' "$(basename "$tree" | sed 's/bench-corpus-//')" "$row" \
        "$threads" "$(wc -l <"$work/first.out")" "$first_ms" "$second_ms" "$ratio" "$judged"
}

rg_files() { rg -l --no-ignore -g "$glob" "$@"; }
export -f rg_files
export glob

echo "qen-suche -r against rg at the same threads ($cores cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-7s %-36s %3s %6s | %12s %12s | %s\n' tree call -j hits qen-suche other "ratio (median of rounds)"
for tree in "$small_tree" "$many_tree"; do
    for threads in "${thread_counts[@]}"; do
        first=("$qen_suche" -r -j "$threads" -e GOSUB -e RETURN -e LOCATE "$tree")
        second=(rg -l -F --no-ignore -g "$glob" -j "$threads" -e GOSUB -e RETURN -e LOCATE "$tree")
        row "$tree" "$threads" 0.8 "-e GOSUB -e RETURN -e LOCATE"
        for pattern in 'GOSUB +[0-9]+' 'OPEN .* FOR (INPUT|OUTPUT)'; do
            first=("$qen_suche" -r -j "$threads" -E "$pattern" "$tree")
            second=(rg -l --no-ignore -g "$glob" -j "$threads" -e "$pattern" "$tree")
            row "$tree" "$threads" 1.0 "-E '$pattern'"
        done
        first=("$qen_suche" -r -j "$threads" -E -i 'print +using' "$tree")
        second=(rg -l --no-ignore -g "$glob" -j "$threads" -i -e 'print +using' "$tree")
        row "$tree" "$threads" 1.0 "-E -i 'print +using'"
        first=("$qen_suche" -r -j "$threads" --all-terms -e OPEN -e CLOSE "$tree")
        second=(bash -c "rg_files -F -j $threads OPEN '$tree' | xargs -d '\n' rg -l -F -j $threads CLOSE" )
        row "$tree" "$threads" 0.8 "--all-terms -e OPEN -e CLOSE"
    done
done

if [[ -n ${QEN_BASELINE:-} ]]; then
    echo
    echo "One fixed term: this build against $QEN_BASELINE, the same threads"
    for tree in "$small_tree" "$many_tree"; do
        for threads in "${thread_counts[@]}"; do
            for term in LOCATE SOUNDEX; do
                for mode in match ignore; do
                    ignore=()
                    [[ $mode == ignore ]] && ignore=(-i)
                    first=("$qen_suche" -r -j "$threads" "${ignore[@]}" "$term" "$tree")
                    second=("$QEN_BASELINE" -r -j "$threads" "${ignore[@]}" "$term" "$tree")
                    row "$tree" "$threads" 1.05 "$term ($mode), against the baseline"
                done
            done
        done
    done
fi

echo
[[ $goals == yes ]] && echo "Every goal held." || echo "Some goals were missed (rows marked over)."
exit $status
