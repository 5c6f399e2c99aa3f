#!/usr/bin/env bash
# Times qen-suche -r against ripgrep on generated trees in the page cache,
# side by side in one run:
#   - the tree of 20,000 small listings, common and rare term, both case
#     modes: qen-suche on its default threads against rg on all threads, and
#     qen-suche -j 1 against rg -j1;
#   - the tree of 400 listings of 1 MB (X on most lines, the rare term near
#     the end of a few), rare term, both case modes: -j 1 against rg -j1,
#     and both on all threads;
#   - on the tree of 20,000 listings, both tools on the same threads (1,
#     and qen-suche's default): -w against rg -w -F, the term Größe (two
#     byte forms: Windows-1252 and UTF-8) against rg -F Größe, both case
#     modes, and -C 2 against rg -n -C 2.
# Each round runs the two tools of a pair in turn, the first of them
# alternating from round to round, and takes the ratio of their times; the
# figure is the median of those ratios. Every pair is checked to report the
# same files. Last, the peak memory of qen-suche -r with 200,000 hits.
#
# usage: bench/run.sh BUILD_DIR   (RUNS=11 by default; QEN_BENCH_LISTINGS=20000,
#                                  QEN_BENCH_LARGE=400, QEN_BENCH_HITS=200000)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/corpus.sh"
bench_setup "${1:?usage: bench/run.sh BUILD_DIR}"
[[ -x /usr/bin/time ]] || { echo "bench: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }

listings=${QEN_BENCH_LISTINGS:-20000} corpus_kind=
corpus="$build_dir/bench-corpus-$listings"
prepare_corpus
small_tree=$corpus
listings=${QEN_BENCH_LARGE:-400} corpus_kind=large
corpus="$build_dir/bench-corpus-large-$listings"
prepare_corpus
large_tree=$corpus

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
goals=yes

# run_rounds: the rounds of "${qen[@]}" against "${rg[@]}" (the caller's),
# the first of the two alternating; their times and ratios into $work.
run_rounds() {
    : >"$work/qen.times"
    : >"$work/rg.times"
    : >"$work/ratios"
    local round q r
    for ((round = 0; round < runs; round++)); do
        if ((round % 2 == 0)); then
            q=$(time_once "${qen[@]}")
            r=$(time_once "${rg[@]}")
        else
            r=$(time_once "${rg[@]}")
            q=$(time_once "${qen[@]}")
        fi
        echo "$q" >>"$work/qen.times"
        echo "$r" >>"$work/rg.times"
        awk -v q="$q" -v r="$r" 'BEGIN { printf "%.4f\n", q / r }' >>"$work/ratios"
    done
}

# compare TREE TERM CASE THREADS GOAL: qen-suche against rg on TREE for TERM,
# CASE "match" or "ignore", THREADS "all" or "1". GOAL is the ratio the row
# must not pass, or "-" for a row that only informs.
compare() {
    local tree=$1 term=$2 mode=$3 threads=$4 goal=$5
    local ignore=() qen_threads=() rg_threads=()
    [[ $mode == ignore ]] && ignore=(-i)
    [[ $threads == 1 ]] && qen_threads=(-j 1) rg_threads=(-j1)
    local qen=("$qen_suche" -r "${qen_threads[@]}" "${ignore[@]}" -- "$term" "$tree")
    local rg=(rg -l -F --no-ignore "${rg_threads[@]}" -g "$glob" "${ignore[@]}" -- "$term" "$tree")
    "${qen[@]}" | LC_ALL=C sort >"$work/qen.out" || true
    "${rg[@]}" | LC_ALL=C sort >"$work/rg.out" || true
    if ! cmp -s "$work/qen.out" "$work/rg.out"; then
        echo "bench: rg reports other files than qen-suche for '$term' ($mode, $threads threads) in $tree" >&2
        diff "$work/qen.out" "$work/rg.out" | head -5 >&2
        status=1
    fi
    run_rounds
    local ratio verdict=""
    ratio=$(median <"$work/ratios")
    if [[ $goal != - ]]; then
        if awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r > g) }'; then
            verdict="over $goal"
            goals=no
        else
            verdict="<= $goal"
        fi
    fi
    printf '%-9s %-8s %-7s %-7s %6s | %9s ms %9s ms | %6.2f %s\n' "$(basename "$tree" | sed 's/bench-corpus-//')" \
        "$term" "$mode" "$threads" "$(wc -l <"$work/qen.out")" "$(ms "$(median <"$work/qen.times")")" \
        "$(ms "$(median <"$work/rg.times")")" "$ratio" "$verdict"
}

printf '%-9s %-8s %-7s %-7s %6s | %12s %12s | %s\n' tree term case threads hits qen-suche rg "qen/rg (median of rounds)"
for threads in all 1; do
    for term in LOCATE SOUNDEX; do
        for mode in match ignore; do
            # On one thread the goal is to keep what stood before, about 0.7.
            compare "$small_tree" "$term" "$mode" "$threads" "$([[ $threads == all ]] && echo 1.0 || echo 0.8)"
        done
    done
done
for threads in 1 all; do
    for mode in match ignore; do
        compare "$large_tree" SOUNDEX "$mode" "$threads" "$([[ $threads == 1 ]] && echo 1.0 || echo -)"
    done
done

# time_pair NAME GOAL: rounds of "${qen[@]}" against "${rg[@]}", both in
# the page cache; prints the row and notes a missed goal.
time_pair() {
    local name=$1 goal=$2 hits
    run_rounds
    local ratio verdict="<= $goal"
    ratio=$(median <"$work/ratios")
    if awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r > g) }'; then
        verdict="over $goal"
        goals=no
    fi
    hits=$(wc -l <"$work/qen.out")
    # Padded by characters, not bytes: the name may hold umlauts.
    printf '%s%*s %7s %6s | %9s ms %9s ms | %6.2f %s\n' "$name" $((31 - $(wc -m <<<"$name") + 1)) '' "$same_threads" "$hits" \
        "$(ms "$(median <"$work/qen.times")")" "$(ms "$(median <"$work/rg.times")")" "$ratio" "$verdict"
}

# The match and context lines of grep-style output as "PATH NUMBER KIND",
# sorted: qen-suche converts Windows-1252 text to UTF-8 and rg does not.
numbered_lines() {
    LC_ALL=C grep -av '^--$' | LC_ALL=C sed -E 's/^(.*\.[Ll][Ss][Tt])([:-])([0-9]+)[:-].*$/\1 \3 \2/' | LC_ALL=C sort
}

# On one thread, and on as many as qen-suche takes by default.
echo
printf '%-31s %7s %6s | %12s %12s | %s\n' "20000: call" threads hits qen-suche rg "qen/rg (median of rounds)"
for same_threads in 1 $(( $(nproc) < 8 ? $(nproc) : 8 )); do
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
echo "Medians of $runs rounds; trees in the page cache under $build_dir"
echo "Goals met: $goals"
[[ $status == 0 ]] && echo "Every pair reports the same files."
exit $status
