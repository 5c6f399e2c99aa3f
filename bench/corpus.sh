# Sourced by the benchmark scripts: the programs of the build they time, the
# timing helpers they share, and the generated corpus they search.

# bench_setup BUILD_DIR: sets build_dir (absolute, links resolved), runs
# (RUNS, 11 by default), qen_suche, make_corpus and glob (the listings as rg
# is told to pick them), and stops the script when the build lacks a program
# or ripgrep is missing.
bench_setup() {
    build_dir=$(cd "$1" && pwd -P)
    runs=${RUNS:-11}
    qen_suche="$build_dir/cli/qen-suche"
    make_corpus="$build_dir/bench/qen-bench-corpus"
    glob='*.[Ll][Ss][Tt]'
    local tool
    for tool in "$qen_suche" "$make_corpus"; do
        [[ -x $tool ]] || { echo "bench: $tool is missing; build first" >&2; exit 2; }
    done
    command -v rg >/dev/null || { echo "bench: ripgrep (rg) is missing" >&2; exit 2; }
}

# Wall time of one run of "$@" in microseconds.
time_once() {
    local start end
    start=$EPOCHREALTIME
    "$@" >/dev/null || true
    end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) ))
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }

# pair ROUNDS: times the commands in the arrays first and second in
# alternating order, ROUNDS times; leaves their medians in first_ms and
# second_ms and the median of the ratios first/second in ratio. With
# first_timed=itself the first command prints its own time in microseconds.
pair() {
    local rounds=$1 round a b
    : >"$work/a.times"
    : >"$work/b.times"
    : >"$work/ratios"
    for ((round = 0; round < rounds; round++)); do
        if ((round % 2 == 0)); then
            a=$(time_first)
            b=$(time_once "${second[@]}")
        else
            b=$(time_once "${second[@]}")
            a=$(time_first)
        fi
        echo "$a" >>"$work/a.times"
        echo "$b" >>"$work/b.times"
        awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratios"
    done
    first_ms=$(ms "$(median <"$work/a.times")")
    second_ms=$(ms "$(median <"$work/b.times")")
    ratio=$(median <"$work/ratios")
}

time_first() {
    if [[ ${first_timed:-} == itself ]]; then
        "${first[@]}"
    else
        time_once "${first[@]}"
    fi
}

# Makes the corpus in $corpus with $make_corpus ($listings listings, of the
# kind $corpus_kind: empty for small ones, "large" for listings of 1 MB)
# anew whenever the generator changed, then reads it once so that every
# timed run finds it in the page cache.
prepare_corpus() {
    if [[ ! -f $corpus/.made || $make_corpus -nt $corpus/.made ]]; then
        echo "Making the corpus ($listings ${corpus_kind:-small} listings) in $corpus ..."
        rm -rf "$corpus"
        "$make_corpus" "$corpus" "$listings" ${corpus_kind:-}
        touch "$corpus/.made"
    fi
    find "$corpus" -type f -exec cat {} + >/dev/null
}

# rounds_for TREE: the rounds of a row on that tree ($many_tree takes fewer).
rounds_for() {
    [[ $1 == "${many_tree:-}" ]] && echo "${RUNS_MANY:-5}" || echo "$runs"
}

# judge GOAL: sets judged to "<= GOAL" or "over GOAL" for $ratio (and sets
# goals=no for a missed goal); empty for a row without one ("-").
judge() {
    local goal=$1
    if [[ $goal == - ]]; then
        judged=""
    elif awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r > g) }'; then
        goals=no
        judged="over $goal"
    else
        judged="<= $goal"
    fi
}

# prepare_trees: makes (when needed) and reads the trees of
# QEN_BENCH_LISTINGS (20,000) and QEN_BENCH_MANY (200,000) small listings;
# sets small_tree and many_tree.
prepare_trees() {
    listings=${QEN_BENCH_LISTINGS:-20000} corpus_kind=
    corpus="$build_dir/bench-corpus-$listings"
    prepare_corpus
    # As qen-suche -r names them: without links.
    small_tree=$(cd "$corpus" && pwd -P)
    listings=${QEN_BENCH_MANY:-200000} corpus_kind=
    corpus="$build_dir/bench-corpus-$listings"
    prepare_corpus
    many_tree=$(cd "$corpus" && pwd -P)
}

# start_private_x: starts an Xvfb of its own on a free display when Xvfb is
# installed, exports DISPLAY and sets xserver (its process, for the caller's
# trap to end) and platforms to "xcb offscreen"; without Xvfb platforms is
# "offscreen" alone.
start_private_x() {
    local display
    platforms=(offscreen)
    xserver=""
    command -v Xvfb >/dev/null || return 0
    for display in $(seq 70 99); do
        [[ -e /tmp/.X$display-lock ]] && continue
        Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
        xserver=$!
        for _ in $(seq 50); do
            [[ -e /tmp/.X11-unix/X$display ]] && break
            sleep 0.1
        done
        platforms=(xcb offscreen)
        export DISPLAY=":$display"
        return 0
    done
}

# window_bench_setup: sets window_bench (the window's bench program; the
# script stops when it is missing) and work (a directory of its own), and
# starts a private X server (start_private_x); both go when the script ends.
window_bench_setup() {
    window_bench="$build_dir/bench/qen-window-search-bench"
    [[ -x $window_bench ]] || { echo "bench: $window_bench is missing; build first" >&2; exit 2; }
    work=$(mktemp -d)
    xserver=""
    trap '[[ -n $xserver ]] && kill "$xserver"; rm -rf "$work"' EXIT
    start_private_x
}
