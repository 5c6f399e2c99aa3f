#!/usr/bin/env bash
# Times qen-suche -r and ripgrep on trees whose pages are not in the page
# cache: before every single run the tree's pages are dropped
# (bench/evict_pages.cpp: posix_fadvise(POSIX_FADV_DONTNEED) on every file),
# so that each listing is read from the device. On the trees of 20,000 and
# 200,000 small listings, the common term:
#   - qen-suche at its default threads against qen-suche -j 64 (the goal: no
#     slower), and against rg on the same threads (the goal: at most 0.8);
#   - both at -j 64.
# Each round runs the four in turn, the first of them moving on by one from
# round to round; a figure is the median of the rounds' ratios.
#
# usage: bench/cold_cache.sh BUILD_DIR   (RUNS=5 by default;
#        RUNS_MANY=3 for the 200,000 listings; QEN_BENCH_LISTINGS=20000,
#        QEN_BENCH_MANY=200000)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
: "${RUNS_MANY:=3}"
RUNS=${RUNS:-5} bench_setup "${1:?usage: bench/cold_cache.sh BUILD_DIR}"
evict="$build_dir/bench/qen-evict-pages"
[[ -x $evict ]] || { echo "bench: $evict is missing; build first" >&2; exit 2; }

filesystem=$(findmnt -n -o FSTYPE --target "$build_dir" 2>/dev/null || stat -f -c %T "$build_dir")
if [[ $filesystem == tmpfs || $filesystem == ramfs ]]; then
    echo "The cold cache: $build_dir is on $filesystem, whose pages cannot be dropped; no row"
    exit 0
fi

prepare_trees
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of "$@" in microseconds, the tree's pages dropped just before.
cold_once() {
    "$evict" "$tree" >"$work/evicted"
    time_once "$@"
}

status=0
goals=yes
echo "The cold cache: the tree's pages dropped before every run ($cores cores, load $(cut -d' ' -f1-3 /proc/loadavg), $filesystem on $(df --output=source "$build_dir" | tail -1))"
printf '%-8s | %11s %11s %11s %11s | %-13s %-13s %s\n' tree "qen default" "qen -j 64" "rg -j $cores" "rg -j 64" \
    "default/-j64" "default/rg" "-j64/rg -j64"
for tree in "$small_tree" "$many_tree"; do
    names=(qen qen64 rg rg64)
    qen=("$qen_suche" -r LOCATE "$tree")
    qen64=("$qen_suche" -r -j 64 LOCATE "$tree")
    rg=(rg -l -F --no-ignore -j "$cores" -g "$glob" LOCATE "$tree")
    rg64=(rg -l -F --no-ignore -j 64 -g "$glob" LOCATE "$tree")
    "${qen[@]}" | LC_ALL=C sort >"$work/qen.out" || true
    "${rg[@]}" | LC_ALL=C sort >"$work/rg.out" || true
    if ! cmp -s "$work/qen.out" "$work/rg.out"; then
        echo "bench: rg reports other files than qen-suche in $tree" >&2
        status=1
    fi
    for name in "${names[@]}"; do : >"$work/$name.times"; done
    : >"$work/default-j64"; : >"$work/default-rg"; : >"$work/j64-rg64"
    rounds=$(rounds_for "$tree")
    for ((round = 0; round < rounds; round++)); do
        declare -A took=()
        for ((i = 0; i < 4; i++)); do
            name=${names[(round + i) % 4]}
            declare -n command=$name
            took[$name]=$(cold_once "${command[@]}")
            unset -n command
            echo "${took[$name]}" >>"$work/$name.times"
        done
        awk -v a="${took[qen]}" -v b="${took[qen64]}" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/default-j64"
        awk -v a="${took[qen]}" -v b="${took[rg]}" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/default-rg"
        awk -v a="${took[qen64]}" -v b="${took[rg64]}" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/j64-rg64"
        unset took
    done
    ratio=$(median <"$work/default-j64")
    judge 1.0
    versus64="$(printf '%.2f' "$ratio") $judged"
    ratio=$(median <"$work/default-rg")
    judge 0.8
    versusRg="$(printf '%.2f' "$ratio") $judged"
    printf '%-8s | %8s ms %8s ms %8s ms %8s ms | %-13s %-13s %.2f\n' "$(basename "$tree" | sed 's/bench-corpus-//')" \
        "$(ms "$(median <"$work/qen.times")")" "$(ms "$(median <"$work/qen64.times")")" \
        "$(ms "$(median <"$work/rg.times")")" "$(ms "$(median <"$work/rg64.times")")" \
        "$versus64" "$versusRg" "$(median <"$work/j64-rg64")"
done
echo "Medians of $runs rounds ($(rounds_for "$many_tree") on the 200,000 listings); after each drop $(cat "$work/evicted")"
echo "Load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Goals met: $goals"
exit $status
