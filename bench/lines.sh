#!/usr/bin/env bash
# Times qen-suche -n -r (the matching lines) against rg -n -F --no-ignore, in
# the page cache: both on all threads on the benchmark tree, for a common and
# a rare term in both case modes; both on one thread on the tree of 1 MB
# listings, for the rare term. Rounds alternate the two tools; the ratio is
# the median of the ratios of each round. Checks that both print the same
# lines (ripgrep's converted as qen-suche converts them: line end without CR,
# Windows-1252 to UTF-8).
#
# usage: bench/lines.sh BUILD_DIR      (RUNS=11 by default; QEN_BENCH_LISTINGS=20000,
#                                       QEN_BENCH_LARGE=400)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
bench_setup "${1:?usage: bench/lines.sh BUILD_DIR}"
command -v iconv >/dev/null || { echo "bench: iconv is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sets the command line of tool $1 for term $2 and case option $3 ("" or -i),
# on $threads threads (empty: all).
command_of() {
    local tool=$1 term=$2 ignore=$3
    case $tool in
    qen-suche) cmd=("$qen_suche" -n -r --color=never ${threads:+-j "$threads"} $ignore -- "$term" "$corpus") ;;
    rg)        cmd=(rg -n -F --no-ignore --color=never ${threads:+-j "$threads"} -g "$glob" $ignore -- "$term" "$corpus") ;;
    esac
}

common=LOCATE
rare=SOUNDEX
status=0
goal=yes

# One table row per term and case mode on $corpus.
measure() {
    local term ignore label lines ratio q r
    for term in "$@"; do
        for ignore in "" -i; do
            label=match
            [[ $ignore == -i ]] && label=ignore
            command_of qen-suche "$term" "$ignore"
            "${cmd[@]}" | LC_ALL=C sort >"$work/qen.out" || true
            command_of rg "$term" "$ignore"
            "${cmd[@]}" | sed 's/\r$//' | iconv -f WINDOWS-1252 -t UTF-8 | LC_ALL=C sort >"$work/rg.out" || true
            if ! cmp -s "$work/qen.out" "$work/rg.out"; then
                echo "bench: rg prints other lines than qen-suche for '$term' $ignore" >&2
                diff "$work/qen.out" "$work/rg.out" | head -5 >&2
                status=1
            fi
            lines=$(wc -l <"$work/qen.out")
            : >"$work/qen.times"
            : >"$work/rg.times"
            : >"$work/ratios"
            for ((round = 0; round < runs; round++)); do
                command_of qen-suche "$term" "$ignore"
                q=$(time_once "${cmd[@]}")
                command_of rg "$term" "$ignore"
                r=$(time_once "${cmd[@]}")
                echo "$q" >>"$work/qen.times"
                echo "$r" >>"$work/rg.times"
                awk -v a="$q" -v b="$r" 'BEGIN { print a / b }' >>"$work/ratios"
            done
            ratio=$(median <"$work/ratios")
            [[ -z $threads ]] && awk -v r="$ratio" 'BEGIN { exit !(r > 1.0) }' && goal=no
            printf '%-8s %-7s %7s %7s | %7s ms %7s ms | %8.2f\n' "$term" "$label" "${threads:-all}" "$lines" \
                "$(ms "$(median <"$work/qen.times")")" "$(ms "$(median <"$work/rg.times")")" "$ratio"
        done
    done
}

listings=${QEN_BENCH_LARGE:-400} corpus_kind=large
large_corpus="$build_dir/bench-corpus-large-$listings"
corpus=$large_corpus
prepare_corpus
listings=${QEN_BENCH_LISTINGS:-20000} corpus_kind=
small_corpus="$build_dir/bench-corpus-$listings"
corpus=$small_corpus
prepare_corpus

printf '%-8s %-7s %7s %7s | %10s %10s | %8s\n' term case threads lines "qen-suche" rg "ratio"
threads=
measure "$common" "$rare"
# The large tree last: reading it may push the small one out of the cache.
corpus=$large_corpus
find "$corpus" -type f -exec cat {} + >/dev/null
threads=1
measure "$rare"

echo
echo "Medians of $runs alternating rounds, trees in the page cache: $small_corpus, $large_corpus"
echo "Goal (qen-suche -n -r at most 1.0 x rg -n on all threads on the small-listing tree): $goal"
[[ $status == 0 ]] && echo "Both tools print the same lines."
exit $status
