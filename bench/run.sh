#!/usr/bin/env bash
# Times qen-suche -r against ripgrep on generated trees in the page cache,
# side by side in one run, rg always on the same number of threads:
#   - the trees of 20,000 and of 200,000 small listings, a common and a rare
#     term, both case modes, on 1, 2, 4 and 8 threads and on as many as this
#     process may use (the cores), and a row of each tool at its default;
#   - qen-suche on all cores against qen-suche on 4 threads;
#   - qen-suche against the floor (bench/read_floor.cpp: only walking the
#     tree and reading every listing, on the same threads), and against the
#     io_uring floor (bench/uring_read_floor.cpp: the same walk, every
#     listing read through io_uring) where the kernel offers it;
#   - the tree of 400 listings of 1 MB, the rare term, on 1 thread and on all;
#   - one directory of 100,000 small listings, the common term, on 1, 2, 4
#     and 8 threads and on all;
#   - on the tree of 20,000, both terms with case matched, on every other
#     number of threads up to the cores;
#   - on the tree of 20,000 listings, both tools on the same threads (1,
#     and qen-suche's default): -w against rg -w -F, the term Größe (two
#     byte forms: Windows-1252 and UTF-8) against rg -F Größe, both case
#     modes, and -C 2 against rg -n -C 2;
#   - the peak memory of qen-suche -r with 200,000 hits.
# Each round runs the two programs of a pair in turn, the first of them
# alternating from round to round, and takes the ratio of their times; the
# figure is the median of those ratios. Every pair of qen-suche and rg is
# checked to report the same files.
#
# usage: bench/run.sh BUILD_DIR   (RUNS=11 by default, RUNS_MANY=5 for the
#        200,000 listings; QEN_BENCH_LISTINGS=20000, QEN_BENCH_MANY=200000,
#        QEN_BENCH_FLAT=100000,
#        QEN_BENCH_LARGE=400, QEN_BENCH_HITS=200000)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
bench_setup "${1:?usage: bench/run.sh BUILD_DIR}"
[[ -x /usr/bin/time ]] || { echo "bench: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }
floor="$build_dir/bench/qen-read-floor"
[[ -x $floor ]] || { echo "bench: $floor is missing; build first" >&2; exit 2; }
uring_floor="$build_dir/bench/qen-uring-read-floor"
[[ -x $uring_floor ]] || { echo "bench: $uring_floor is missing; build first" >&2; exit 2; }

cores=$(nproc)
thread_counts=(1 2 4 8 "$cores")

prepare_trees
listings=${QEN_BENCH_FLAT:-100000} corpus_kind=flat
corpus="$build_dir/bench-corpus-flat-$listings"
prepare_corpus
flat_tree=$(cd "$corpus" && pwd -P)
listings=${QEN_BENCH_LARGE:-400} corpus_kind=large
corpus="$build_dir/bench-corpus-large-$listings"
prepare_corpus
large_tree=$corpus

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
goals=yes

# commands TREE TERM CASE THREADS: qen and rg for TREE, TERM, CASE "match"
# or "ignore", THREADS a number or "default".
commands() {
    local tree=$1 term=$2 mode=$3 threads=$4
    local ignore=() qen_threads=() rg_threads=()
    [[ $mode == ignore ]] && ignore=(-i)
    [[ $threads != default ]] && qen_threads=(-j "$threads") rg_threads=(-j "$threads")
    qen=("$qen_suche" -r "${qen_threads[@]}" "${ignore[@]}" -- "$term" "$tree")
    rg=(rg -l -F --no-ignore "${rg_threads[@]}" -g "$glob" "${ignore[@]}" -- "$term" "$tree")
}

# same_files TREE TERM CASE THREADS: both tools report the same files.
same_files() {
    commands "$@"
    "${qen[@]}" | LC_ALL=C sort >"$work/qen.out" || true
    "${rg[@]}" | LC_ALL=C sort >"$work/rg.out" || true
    if ! cmp -s "$work/qen.out" "$work/rg.out"; then
        echo "bench: rg reports other files than qen-suche for '$2' ($3, $4 threads) in $1" >&2
        diff "$work/qen.out" "$work/rg.out" | head -5 >&2
        status=1
    fi
}

name_of() { basename "$1" | sed 's/bench-corpus-//'; }

# compare TREE TERM CASE THREADS GOAL: one row, qen-suche against rg.
compare() {
    local tree=$1 term=$2 mode=$3 threads=$4 goal=$5
    commands "$tree" "$term" "$mode" "$threads"
    first=("${qen[@]}")
    second=("${rg[@]}")
    pair "$(rounds_for "$tree")"
    judge "$goal"
    printf '%-10s %-8s %-7s %-7s %6s | %9s ms %9s ms | %6.2f %s\n' "$(name_of "$tree")" "$term" "$mode" "$threads" \
        "$(wc -l <"$work/qen.out")" "$first_ms" "$second_ms" "$ratio" "$judged"
}

echo "qen-suche -r against rg -l -F --no-ignore, the same threads ($cores cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-10s %-8s %-7s %-7s %6s | %12s %12s | %s\n' tree term case threads hits qen-suche rg "qen/rg (median of rounds)"
for tree in "$small_tree" "$many_tree"; do
    for term in LOCATE SOUNDEX; do
        for mode in match ignore; do
            same_files "$tree" "$term" "$mode" default
            for threads in "${thread_counts[@]}" default; do
                compare "$tree" "$term" "$mode" "$threads" "$([[ $threads == default ]] && echo - || echo 0.8)"
            done
        done
    done
done
for mode in match ignore; do
    same_files "$large_tree" SOUNDEX "$mode" default
    for threads in 1 "$cores"; do
        compare "$large_tree" SOUNDEX "$mode" "$threads" -
    done
done

echo
echo "One directory of $(basename "$flat_tree" | sed 's/bench-corpus-flat-//') listings (case matched)"
same_files "$flat_tree" LOCATE match default
for threads in "${thread_counts[@]}"; do
    compare "$flat_tree" LOCATE match "$threads" 0.8
done

echo
echo "The other thread counts up to the cores, on the tree of 20,000 (case matched)"
for term in LOCATE SOUNDEX; do
    same_files "$small_tree" "$term" match default
    for ((threads = 3; threads < cores; threads++)); do
        [[ " ${thread_counts[*]} " == *" $threads "* ]] && continue
        compare "$small_tree" "$term" match "$threads" 0.8
    done
done

echo
echo "qen-suche -r on all $cores cores against qen-suche -r -j 4 (goal: no slower)"
printf '%-10s %-8s %-7s | %12s %12s | %s\n' tree term case "-j $cores" "-j 4" ratio
for tree in "$small_tree" "$many_tree"; do
    for term in LOCATE SOUNDEX; do
        for mode in match ignore; do
            commands "$tree" "$term" "$mode" "$cores"
            first=("${qen[@]}")
            commands "$tree" "$term" "$mode" 4
            second=("${qen[@]}")
            pair "$(rounds_for "$tree")"
            judge 1.0
            printf '%-10s %-8s %-7s | %9s ms %9s ms | %6.2f %s\n' "$(name_of "$tree")" "$term" "$mode" \
                "$first_ms" "$second_ms" "$ratio" "$judged"
        done
    done
done

echo
echo "qen-suche -r LOCATE against the floor (walking the tree and reading every listing), the same threads"
printf '%-10s %-7s | %12s %12s | %s\n' tree threads qen-suche floor ratio
for tree in "$small_tree" "$many_tree"; do
    for threads in "${thread_counts[@]}"; do
        commands "$tree" LOCATE match "$threads"
        first=("${qen[@]}")
        second=("$floor" -j "$threads" "$tree")
        pair "$(rounds_for "$tree")"
        printf '%-10s %-7s | %9s ms %9s ms | %6.2f\n' "$(name_of "$tree")" "$threads" "$first_ms" "$second_ms" "$ratio"
    done
done

echo
if "$uring_floor" -j 1 "$small_tree" >/dev/null 2>&1; then
    echo "qen-suche -r LOCATE against the io_uring floor (every listing opened, read and closed in one linked chain, 64 in flight a thread), the same threads"
    printf '%-10s %-7s | %12s %12s | %s\n' tree threads qen-suche "uring floor" ratio
    for tree in "$small_tree" "$many_tree"; do
        for threads in "${thread_counts[@]}"; do
            commands "$tree" LOCATE match "$threads"
            first=("${qen[@]}")
            second=("$uring_floor" -j "$threads" "$tree")
            pair "$(rounds_for "$tree")"
            printf '%-10s %-7s | %9s ms %9s ms | %6.2f\n' "$(name_of "$tree")" "$threads" "$first_ms" "$second_ms" "$ratio"
        done
    done
else
    echo "The io_uring floor: the kernel offers no io_uring here"
fi

# time_pair NAME GOAL: rounds of "${qen[@]}" against "${rg[@]}", both in
# the page cache; prints the row and notes a missed goal.
time_pair() {
    local name=$1 goal=$2 hits
    first=("${qen[@]}")
    second=("${rg[@]}")
    pair "$runs"
    judge "$goal"
    hits=$(wc -l <"$work/qen.out")
    # Padded by characters, not bytes: the name may hold umlauts.
    printf '%s%*s %7s %6s | %9s ms %9s ms | %6.2f %s\n' "$name" $((31 - $(wc -m <<<"$name") + 1)) '' "$same_threads" "$hits" \
        "$first_ms" "$second_ms" "$ratio" "$judged"
}

# The match and context lines of grep-style output as "PATH NUMBER KIND",
# sorted: qen-suche converts Windows-1252 text to UTF-8 and rg does not.
numbered_lines() {
    LC_ALL=C grep -av '^--$' | LC_ALL=C sed -E 's/^(.*\.[Ll][Ss][Tt])([:-])([0-9]+)[:-].*$/\1 \3 \2/' | LC_ALL=C sort
}

# On one thread, and on as many as qen-suche takes by default.
echo
printf '%-31s %7s %6s | %12s %12s | %s\n' "20000: call" threads hits qen-suche rg "qen/rg (median of rounds)"
for same_threads in 1 "$cores"; do
    for mode in match ignore; do
        ignore=()
        [[ $mode == ignore ]] && ignore=(-i)
        qen=("$qen_suche" -r -j "$same_threads" -w "${ignore[@]}" LOCATE "$small_tree")
        rg=(rg -l -F -w --no-ignore -j"$same_threads" -g "$glob" "${ignore[@]}" LOCATE "$small_tree")
        "${qen[@]}" | LC_ALL=C sort >"$work/qen.out" || true
        "${rg[@]}" | LC_ALL=C sort >"$work/rg.out" || true
        if ! cmp -s "$work/qen.out" "$work/rg.out"; then
            echo "bench: rg -w reports other files than qen-suche -w ($mode)" >&2
            status=1
        fi
        time_pair "-w LOCATE ($mode)" 1.0

        # rg looks for the UTF-8 bytes alone, so it finds the UTF-8 listings
        # only; qen-suche finds those and the Windows-1252 ones.
        qen=("$qen_suche" -r -j "$same_threads" "${ignore[@]}" Größe "$small_tree")
        rg=(rg -l -F --no-ignore -j"$same_threads" -g "$glob" "${ignore[@]}" Größe "$small_tree")
        "${qen[@]}" | LC_ALL=C sort >"$work/qen.out" || true
        "${rg[@]}" | LC_ALL=C sort >"$work/rg.out" || true
        if [[ -n $(LC_ALL=C comm -13 "$work/qen.out" "$work/rg.out") ]]; then
            echo "bench: rg finds files with Größe that qen-suche does not ($mode)" >&2
            status=1
        fi
        time_pair "Größe ($mode)" 1.0
    done
    for term in SOUNDEX LOCATE; do
        qen=("$qen_suche" -r -j "$same_threads" -C 2 "$term" "$small_tree")
        rg=(rg -n -C 2 -F --no-heading --no-ignore -j"$same_threads" -g "$glob" "$term" "$small_tree")
        "${qen[@]}" | numbered_lines >"$work/qen.out" || true
        "${rg[@]}" | numbered_lines >"$work/rg.out" || true
        if ! cmp -s "$work/qen.out" "$work/rg.out"; then
            echo "bench: rg -C 2 gives other lines than qen-suche -C 2 for $term" >&2
            diff "$work/qen.out" "$work/rg.out" | head -5 >&2
            status=1
        fi
        time_pair "-C 2 $term" 1.0
    done
done

# Peak memory with many hits: a tree of tiny listings that all hold the term.
listings=${QEN_BENCH_HITS:-200000} corpus_kind=hits
corpus="$build_dir/bench-corpus-hits-$listings"
prepare_corpus
peak=$(/usr/bin/time -v "$qen_suche" -r LOCATE "$corpus" 2>&1 >"$work/hits.out" | awk -F': ' '/Maximum resident/ { print $2 }')
hits=$(wc -l <"$work/hits.out")
peak_verdict="below 16 MiB"
if ((peak >= 16384)); then
    peak_verdict="NOT below 16 MiB"
    goals=no
fi
echo
echo "Peak memory of qen-suche -r with $hits hits: $peak KiB ($peak_verdict)"
echo "Medians of $runs rounds ($(rounds_for "$many_tree") on the 200,000 listings); trees in the page cache under $build_dir"
echo "Load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Goals met: $goals"
[[ $status == 0 ]] && echo "Every pair reports the same files."
exit $status
