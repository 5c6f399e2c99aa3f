#!/usr/bin/env bash
# Times qen-suche -r against ripgrep (one thread and all threads) and grep on
# a generated tree of listings that sits in the page cache, for a common and
# a rare term in both case modes. Prints medians and ratios, checks that all
# tools report the same files, and measures qen-suche's peak memory.
#
# usage: bench/run.sh BUILD_DIR      (RUNS=9 by default; QEN_BENCH_LISTINGS=20000)
set -euo pipefail

build_dir=${1:?usage: bench/run.sh BUILD_DIR}
build_dir=$(cd "$build_dir" && pwd)
runs=${RUNS:-9}
listings=${QEN_BENCH_LISTINGS:-20000}
qen_suche="$build_dir/cli/qen-suche"
make_corpus="$build_dir/bench/qen-bench-corpus"
corpus="$build_dir/bench-corpus-$listings"
glob='*.[Ll][Ss][Tt]'

for tool in "$qen_suche" "$make_corpus"; do
    [[ -x $tool ]] || { echo "bench: $tool is missing; build first" >&2; exit 2; }
done
command -v rg >/dev/null || { echo "bench: ripgrep (rg) is missing" >&2; exit 2; }
if [[ ! -x /usr/bin/time ]] && [[ $(id -u) == 0 ]]; then
    apt-get install -y time >/dev/null 2>&1 || true
fi

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
prepare_corpus

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sets the command line of tool $1 for term $2 and case option $3 ("" or -i).
command_of() {
    local tool=$1 term=$2 ignore=$3
    case $tool in
    qen-suche) cmd=("$qen_suche" -r $ignore -- "$term" "$corpus") ;;
    rg-j1)     cmd=(rg -l -F -j1 --no-ignore -g "$glob" $ignore -- "$term" "$corpus") ;;
    rg)        cmd=(rg -l -F --no-ignore -g "$glob" $ignore -- "$term" "$corpus") ;;
    grep)      cmd=(env LC_ALL=C grep -r -l -F "--include=$glob" $ignore -- "$term" "$corpus") ;;
    esac
}

# Wall time of one run in microseconds.
time_once() {
    local start end
    start=$EPOCHREALTIME
    "${cmd[@]}" >/dev/null || true
    end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) ))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

tools=(qen-suche rg-j1 rg grep)
common=LOCATE
rare=SOUNDEX
status=0
goal=yes
peak_max=0

printf '%-8s %-7s %7s | %10s %10s %10s %10s | %8s %8s %8s | %9s\n' \
    term case hits qen-suche "rg -j1" rg grep "/rg -j1" "/rg" "/grep" "peak KiB"
for term in "$common" "$rare"; do
    for ignore in "" -i; do
        label=${ignore:-"match"}
        [[ $ignore == -i ]] && label=ignore
        # Same files from every tool.
        for tool in "${tools[@]}"; do
            command_of "$tool" "$term" "$ignore"
            "${cmd[@]}" | LC_ALL=C sort >"$work/$tool.out" || true
        done
        for tool in "${tools[@]:1}"; do
            if ! cmp -s "$work/qen-suche.out" "$work/$tool.out"; then
                echo "bench: $tool reports other files than qen-suche for '$term' $ignore" >&2
                diff "$work/qen-suche.out" "$work/$tool.out" | head -5 >&2
                status=1
            fi
        done
        hits=$(wc -l <"$work/qen-suche.out")
        # Rounds run the tools in turn, so that load from elsewhere falls on all.
        for tool in "${tools[@]}"; do : >"$work/$tool.times"; done
        for ((round = 0; round < runs; round++)); do
            for tool in "${tools[@]}"; do
                command_of "$tool" "$term" "$ignore"
                time_once >>"$work/$tool.times"
            done
        done
        declare -A med=()
        for tool in "${tools[@]}"; do med[$tool]=$(median <"$work/$tool.times"); done
        peak=n/a
        if [[ -x /usr/bin/time ]]; then
            command_of qen-suche "$term" "$ignore"
            peak=$(/usr/bin/time -f %M "${cmd[@]}" 2>&1 >/dev/null | tail -1)
            (( peak > peak_max )) && peak_max=$peak
        fi
        to_rg1=$(ratio "${med[qen-suche]}" "${med[rg-j1]}")
        awk -v r="$to_rg1" 'BEGIN { exit !(r > 1.0) }' && goal=no
        printf '%-8s %-7s %7s | %8s ms %8s ms %8s ms %8s ms | %8s %8s %8s | %9s\n' \
            "$term" "$label" "$hits" "$(ms "${med[qen-suche]}")" "$(ms "${med[rg-j1]}")" "$(ms "${med[rg]}")" \
            "$(ms "${med[grep]}")" "$to_rg1" "$(ratio "${med[qen-suche]}" "${med[rg]}")" \
            "$(ratio "${med[qen-suche]}" "${med[grep]}")" "$peak"
        unset med
    done
done

echo
echo "Medians of $runs runs, tree in the page cache: $listings listings under $corpus"
(( peak_max >= 16384 )) && goal=no
echo "Goal (qen-suche at most 1.0 x rg -j1 in all four cases, peak below 16 MiB): $goal"
[[ $status == 0 ]] && echo "All tools report the same files."
exit $status
