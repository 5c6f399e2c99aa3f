#!/usr/bin/env bash
# Times qen-suche -r as | head -1 sees it, on a tree of 100,000 tiny listings
# that all hold the term (QEN_BENCH_FIRST): from the start to the first hit
# that has come through the pipe, and to the end of the run after the pipe
# was closed behind it (bench/first_line.cpp). rg -l on the same threads is
# timed the same way, and both tools' -q runs to their ends. On 1, 2, 4 and
# 8 threads, on the cores, and at both tools' defaults. The goal: qen-suche
# ends within 10 ms of its first hit, and -q stays the fastest of its rows
# (the median over the rounds of -q's end less | head -1's end is not above
# 0, the two timed one after the other in each round).
#
#   bench/first_hit.sh BUILD_DIR   (RUNS=11 by default)
#
# Each figure is the median of its rounds; the two tools alternate.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
bench_setup "${1:-build}"
first_line="$build_dir/bench/qen-bench-first-line"
[[ -x $first_line ]] || { echo "bench: $first_line is missing; build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

listings=${QEN_BENCH_FIRST:-100000} corpus_kind=hits
corpus="$build_dir/bench-corpus-hits-$listings"
prepare_corpus

# first_row NAME COMMAND...: the medians of the time to the first line, to
# the end, and of the end after the first line, in ms, into row_first,
# row_end and row_after.
first_row() {
    local name=$1
    shift
    "$first_line" "$@" >>"$work/$name.times"
}
medians_of() {
    local file=$1
    row_first=$(ms "$(awk '{ print $1 }' "$file" | median)")
    row_end=$(ms "$(awk '{ print $2 }' "$file" | median)")
    row_after=$(ms "$(awk '{ print $3 }' "$file" | median)")
}

cores=$(nproc)
status=0
echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s | %-31s | %-31s | %8s %8s %10s\n' "" "qen-suche -r | head -1" "rg -l | head -1" "-q" "rg -q" "-q less"
printf '%-8s | %9s %9s %11s | %9s %9s %11s | %8s %8s %10s\n' threads first_ms end_ms after_ms first_ms end_ms after_ms end_ms end_ms "head_ms"
for threads in 1 2 4 8 "$cores" default; do
    [[ $threads == default ]] && j=() || j=(-j "$threads")
    : >"$work/qen.times"
    : >"$work/rg.times"
    : >"$work/qenq.times"
    : >"$work/rgq.times"
    : >"$work/quicker"
    for ((round = 0; round < runs; round++)); do
        qen=("$qen_suche" -r "${j[@]}" LOCATE "$corpus")
        rg_=(rg -l -F --no-ignore "${j[@]}" -g "$glob" LOCATE "$corpus")
        if ((round % 2 == 0)); then
            first_row qen "${qen[@]}"
            first_row rg "${rg_[@]}"
        else
            first_row rg "${rg_[@]}"
            first_row qen "${qen[@]}"
        fi
        # Timed by the same program: -q writes no line, so to its end.
        first_row qenq "$qen_suche" -rq "${j[@]}" LOCATE "$corpus"
        first_row rgq rg -q -F --no-ignore "${j[@]}" -g "$glob" LOCATE "$corpus"
        echo $(($(tail -1 "$work/qenq.times" | cut -d' ' -f2) - $(tail -1 "$work/qen.times" | cut -d' ' -f2))) >>"$work/quicker"
    done
    medians_of "$work/qen.times"
    qen_first=$row_first qen_end=$row_end qen_after=$row_after
    medians_of "$work/qenq.times"
    qen_quiet=$row_end
    medians_of "$work/rgq.times"
    rg_quiet=$row_end
    medians_of "$work/rg.times"
    quicker=$(ms "$(median <"$work/quicker")")
    printf '%-8s | %9s %9s %11s | %9s %9s %11s | %8s %8s %10s\n' "$threads" "$qen_first" "$qen_end" "$qen_after" \
        "$row_first" "$row_end" "$row_after" "$qen_quiet" "$rg_quiet" "$quicker"
    if awk -v a="$qen_after" -v d="$quicker" 'BEGIN { exit !(a > 10 || d > 0) }'; then
        status=1
    fi
done
echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg)"
((status == 0)) && echo "goal met: every run ends within 10 ms of its first hit, -q the fastest" ||
    echo "goal missed in a row above"
