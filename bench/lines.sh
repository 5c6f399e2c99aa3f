#!/usr/bin/env bash
# Times qen-suche -n -r (the matching lines) against rg -n -F --no-ignore, in
# the page cache: both at their default threads on the tree of 1 MB listings
# (the goal: at most 1.0) and on the benchmark tree, for a common and a rare
# term in both case modes; both on one thread on the 1 MB listings. Rounds
# alternate the two tools; the ratio is the median of the ratios of each
# round. Checks that both print the same lines (ripgrep's converted as
# qen-suche converts them: line end without CR, Windows-1252 to UTF-8).
# Last, the peak memory of qen-suche -n on 100 listings of 100,000 matching
# lines each, its output read through a pipe (the goal: below 64 MiB).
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
    local term ignore label lines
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
            command_of qen-suche "$term" "$ignore"
            first=("${cmd[@]}")
            command_of rg "$term" "$ignore"
            second=("${cmd[@]}")
            pair "$runs"
            [[ -z $threads && $corpus == "$large_corpus" ]] && awk -v r="$ratio" 'BEGIN { exit !(r > 1.0) }' && goal=no
            printf '%-10s %-8s %-7s %7s %7s | %7s ms %7s ms | %8.2f\n' "$(basename "$corpus" | sed 's/bench-corpus-//')" \
                "$term" "$label" "${threads:-default}" "$lines" \
                "$first_ms" "$second_ms" "$ratio"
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

printf '%-10s %-8s %-7s %7s %7s | %10s %10s | %8s\n' tree term case threads lines "qen-suche" rg "ratio"
# The large tree first and last: reading the small one may push it out of
# the cache.
corpus=$large_corpus
find "$corpus" -type f -exec cat {} + >/dev/null
threads=
measure "$rare"
corpus=$small_corpus
find "$corpus" -type f -exec cat {} + >/dev/null
measure "$common" "$rare"
corpus=$large_corpus
find "$corpus" -type f -exec cat {} + >/dev/null
threads=1
measure "$rare"

# Far more output than memory: every line of 100 listings holds the term.
listings=100 corpus_kind=lines
corpus="$build_dir/bench-corpus-lines-$listings"
prepare_corpus
peak=$( { /usr/bin/time -v "$qen_suche" -n -r "$common" "$corpus" | wc -c >"$work/bytes"; } 2>&1 |
    awk -F': ' '/Maximum resident/ { print $2 }')
peak_verdict="below 64 MiB"
if ((peak >= 65536)); then
    peak_verdict="NOT below 64 MiB"
    goal=no
fi

echo
echo "Peak memory of qen-suche -n -r with $(awk '{ printf "%.0f", $1 / 1e6 }' "$work/bytes") MB of lines through a pipe: $peak KiB ($peak_verdict)"
echo "Medians of $runs alternating rounds, trees in the page cache: $small_corpus, $large_corpus"
echo "Load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Goals (qen-suche -n -r at most 1.0 x rg -n at their default threads on the 1 MB listings; the memory): $goal"
[[ $status == 0 ]] && echo "Both tools print the same lines."
exit $status
