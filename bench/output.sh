#!/usr/bin/env bash
# Times the output-heavy runs of qen-suche against ripgrep at the same number
# of threads, on a tree of 400 listings of 1 MB where the common term stands
# on about 1.5 million lines (some 100 MB of output): -n against
# rg -n, --vimgrep against rg --vimgrep, --json against rg --json, on 1, 2,
# 4 and 8 threads, on as many as there are cores, and at both tools'
# defaults. The output goes through a pipe that reads it all (into
# /dev/null rg would stop after a file's first match). The goal: at most
# 1.0 in every row. Rounds alternate the two tools; the ratio is the median
# of the ratios of each round. Checks that both write as many lines.
#
# usage: bench/output.sh BUILD_DIR   (RUNS=11 by default; QEN_BENCH_LARGE=400;
#        THREADS="1 2 3" for other counts than 1 2 4 8 and the cores;
#        OUTPUTS="--json" for fewer kinds of output)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
bench_setup "${1:?usage: bench/output.sh BUILD_DIR}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

term=LOCATE
status=0
goal=yes

# Runs "$@" with its output read through a pipe to its end.
through_pipe() {
    "$@" | cat >/dev/null
}

# Sets cmd to tool $1's command line for output $2 (-n, --vimgrep or
# --json) on $threads threads (empty: the tool's default).
command_of() {
    local tool=$1 output=$2
    case $tool in
    qen-suche) cmd=("$qen_suche" -r --color=never "$output" ${threads:+-j "$threads"} -- "$term" "$corpus") ;;
    rg)        cmd=(rg -F --no-ignore --color=never "$output" ${threads:+-j "$threads"} -g "$glob" -- "$term" "$corpus") ;;
    esac
}

listings=${QEN_BENCH_LARGE:-400} corpus_kind=output
corpus="$build_dir/bench-corpus-output-$listings"
prepare_corpus

cores=$(nproc)
printf '%-10s %8s %9s | %10s %10s | %7s\n' output threads lines "qen-suche" rg ratio
for output in ${OUTPUTS:--n --vimgrep --json}; do
    for threads in ${THREADS:-1 2 4 8 $cores} ""; do
        command_of qen-suche "$output"
        qen_lines=$("${cmd[@]}" | wc -l)
        first=(through_pipe "${cmd[@]}")
        command_of rg "$output"
        rg_lines=$("${cmd[@]}" | wc -l)
        second=(through_pipe "${cmd[@]}")
        if [[ $qen_lines != "$rg_lines" ]]; then
            echo "bench: rg $output writes $rg_lines lines, qen-suche $qen_lines" >&2
            status=1
        fi
        pair "$runs"
        awk -v r="$ratio" 'BEGIN { exit !(r > 1.0) }' && goal=no
        printf '%-10s %8s %9s | %7s ms %7s ms | %7.2f\n' "$output" "${threads:-default}" "$qen_lines" \
            "$first_ms" "$second_ms" "$ratio"
    done
done
echo
echo "Medians of $runs alternating rounds, output through a pipe, the tree in the page cache: $corpus"
echo "Load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Goal (at most 1.0 x rg in every row): $goal"
[[ $status == 0 ]] && echo "Both tools write as many lines."
exit $status
