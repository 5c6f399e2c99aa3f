#!/usr/bin/env bash
# Peak memory (maximum resident set, from /usr/bin/time) of qen-suche -r
# against ripgrep on a tree of 1,000,000 small listings (QEN_BENCH_MEMORY),
# ripgrep on the same threads in every row: on 1 and 4 threads, on all the
# cores and at each tool's default, for the common term (hits in nearly
# every listing, as -l, -c and -n) and for a term in none. The goal of each
# row: at most ripgrep's peak.
#
#   bench/memory.sh BUILD_DIR   (RUNS_MEMORY=3 runs of each, the median)
#
# The tree takes about 4 GB on disk (du) in the build directory.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
bench_setup "${1:?usage: bench/memory.sh BUILD_DIR}"
[[ -x /usr/bin/time ]] || { echo "bench: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }

listings=${QEN_BENCH_MEMORY:-1000000} corpus_kind=
corpus="$build_dir/bench-corpus-$listings"
prepare_corpus
tree=$(cd "$corpus" && pwd -P)
rounds=${RUNS_MEMORY:-3}
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# peak COMMAND...: its maximum resident set in KiB.
peak() {
    /usr/bin/time -f %M "$@" 2>"$work/time" >/dev/null || true
    tail -n 1 "$work/time"
}

goals=yes
echo "Peak memory on $listings listings, qen-suche -r against rg on the same threads ($cores cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-8s %-7s | %13s %13s | %s\n' call threads "qen-suche KiB" "rg KiB" "qen/rg (medians of $rounds)"
for threads in 1 4 "$cores" default; do
    qen_threads=() rg_threads=()
    [[ $threads != default ]] && qen_threads=(-j "$threads") rg_threads=(-j "$threads")
    for call in -l none -c -n; do
        case $call in
        -l) qen=("$qen_suche" -r "${qen_threads[@]}" LOCATE "$tree") rg_call=(-l) term=LOCATE ;;
        none) qen=("$qen_suche" -r "${qen_threads[@]}" ZYXWVUT "$tree") rg_call=(-l) term=ZYXWVUT ;;
        -c) qen=("$qen_suche" -r -c "${qen_threads[@]}" LOCATE "$tree") rg_call=(-c) term=LOCATE ;;
        -n) qen=("$qen_suche" -r -n "${qen_threads[@]}" LOCATE "$tree") rg_call=(-n --no-heading) term=LOCATE ;;
        esac
        rg=(rg "${rg_call[@]}" -F --no-ignore "${rg_threads[@]}" -g "$glob" "$term" "$tree")
        : >"$work/qen.peaks"
        : >"$work/rg.peaks"
        for ((round = 0; round < rounds; round++)); do
            if ((round % 2 == 0)); then
                peak "${qen[@]}" >>"$work/qen.peaks"
                peak "${rg[@]}" >>"$work/rg.peaks"
            else
                peak "${rg[@]}" >>"$work/rg.peaks"
                peak "${qen[@]}" >>"$work/qen.peaks"
            fi
        done
        qen_peak=$(median <"$work/qen.peaks")
        rg_peak=$(median <"$work/rg.peaks")
        ratio=$(awk -v q="$qen_peak" -v r="$rg_peak" 'BEGIN { printf "%.2f", q / r }')
        judge 1.0
        printf '%-8s %-7s | %13s %13s | %6s %s\n' "$call" "$threads" "$qen_peak" "$rg_peak" "$ratio" "$judged"
    done
done
echo "Load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Goals met: $goals"
