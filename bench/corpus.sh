# Sourced by the benchmark scripts: makes the corpus in $corpus with
# $make_corpus ($listings listings, of the kind $corpus_kind: empty for small
# ones, "large" for listings of 1 MB) anew whenever the generator changed,
# then reads it once so that every timed run finds it in the page cache.
prepare_corpus() {
    if [[ ! -f $corpus/.made || $make_corpus -nt $corpus/.made ]]; then
        echo "Making the corpus ($listings ${corpus_kind:-small} listings) in $corpus ..."
        rm -rf "$corpus"
        "$make_corpus" "$corpus" "$listings" ${corpus_kind:-}
        touch "$corpus/.made"
    fi
    find "$corpus" -type f -exec cat {} + >/dev/null
}
