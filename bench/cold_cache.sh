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
# round to round; a figure is the median of the rounds' ratios. Under each
# tree's row, how busy the device was while qen-suche ran (from its counters
# in /sys/block, other programs' reads and writes counted too): the share of
# the time it had a request, and the requests it held on average, against
# the most its queue takes. A device busy all the time with its queue full
# is the limit, whatever the threads.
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

# The device's counters, when the trees' filesystem is on one: its stat
# (field 10 the milliseconds it had a request, 11 those weighted by the
# requests it had) and the most requests its queue takes.
device=$(basename "$(df --output=source "$build_dir" | tail -1)")
device_stat=/sys/class/block/$device/stat
device_queue=/sys/class/block/$device/queue/nr_requests
[[ -e $device_queue ]] || device_queue=$(dirname "$(readlink -f "/sys/class/block/$device")")/queue/nr_requests
[[ -r $device_stat ]] || device_stat=""

# One run of the command named in $1 (an array) in microseconds, the tree's
# pages dropped just before; the device's share of busy time and its mean
# requests during the run go to $work/$1.device.
cold_once() {
    declare -n cold_command=$1
    "$evict" "$tree" >"$work/evicted"
    local before="0 0" after="0 0" took
    [[ -n $device_stat ]] && before=$(awk '{ print $10, $11 }' "$device_stat")
    took=$(time_once "${cold_command[@]}")
    [[ -n $device_stat ]] && after=$(awk '{ print $10, $11 }' "$device_stat")
    awk -v b="$before" -v a="$after" -v us="$took" 'BEGIN {
        split(b, x); split(a, y); ms = us / 1000
        printf "%.4f %.4f\n", (y[1] - x[1]) / ms, (y[2] - x[2]) / ms }' >>"$work/$1.device"
    echo "$took"
}

# The median share of busy time (in %) and mean requests of the runs in
# $work/$1.device.
device_figures() {
    local busy depth
    busy=$(awk '{ print $1 * 100 }' "$work/$1.device" | median)
    depth=$(awk '{ print $2 }' "$work/$1.device" | median)
    printf 'busy %.0f %%, %.0f requests' "$busy" "$depth"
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
    for name in "${names[@]}"; do : >"$work/$name.times"; : >"$work/$name.device"; done
    : >"$work/default-j64"; : >"$work/default-rg"; : >"$work/j64-rg64"
    rounds=$(rounds_for "$tree")
    for ((round = 0; round < rounds; round++)); do
        declare -A took=()
        for ((i = 0; i < 4; i++)); do
            name=${names[(round + i) % 4]}
            took[$name]=$(cold_once "$name")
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
    if [[ -n $device_stat ]]; then
        printf '%-8s   %s: qen default %s, qen -j 64 %s; its queue takes %s\n' "" "$device" \
            "$(device_figures qen)" "$(device_figures qen64)" "$(cat "$device_queue" 2>/dev/null || echo "?")"
    fi
done
echo "Medians of $runs rounds ($(rounds_for "$many_tree") on the 200,000 listings); after each drop $(cat "$work/evicted")"
echo "Load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Goals met: $goals"
exit $status
