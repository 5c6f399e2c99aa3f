#!/usr/bin/env bash
# Builds the Debian packages from a copy of the source tree in OUT_DIR with
# dpkg-buildpackage, checks them with lintian (every error, warning and
# information tag fails), and installs them into an empty root to run the
# installed qen-suche there.
#   packaging/debian_packages.sh OUT_DIR [JOBS]
set -euo pipefail
out=$(mkdir -p "$1" && cd "$1" && pwd -P)
jobs=${2:-$(nproc)}
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$source_dir"
version=$(dpkg-parsechangelog -S Version)

# dpkg-buildpackage writes its results beside the tree it builds, so the tree
# is copied into OUT_DIR: what git tracks or would track, as it is now.
work=$out/source
rm -rf "$work"
mkdir -p "$work/qen-suchmaschine-$version"
if git rev-parse --show-toplevel >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | xargs -0 -r ls -d 2>/dev/null \
        | tar -cf - -T - | tar -C "$work/qen-suchmaschine-$version" -xf -
else
    tar --exclude='./build*' -cf - . | tar -C "$work/qen-suchmaschine-$version" -xf -
fi
(cd "$work/qen-suchmaschine-$version" && dpkg-buildpackage -us -uc -b -j"$jobs")

changes=$(ls "$work"/qen-suchmaschine_"$version"_*.changes)
lintian --display-info --fail-on error,warning,info "$changes"

# qen-suche stands alone: no Qt among what it depends on.
suche_deb=$(ls "$work"/qen-suche_"$version"_*.deb)
window_deb=$(ls "$work"/qen-suchmaschine_"$version"_*.deb)
depends=$(dpkg-deb -f "$suche_deb" Depends)
if grep -qi 'qt' <<<"$depends"; then
    echo "qen-suche depends on Qt: $depends" >&2
    exit 1
fi

# Installed into an empty root, as on a machine that never saw the sources.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
if ! installed=$(dpkg --root="$root" --log=/dev/null --force-not-root --force-bad-path --force-depends \
                       -i "$suche_deb" "$window_deb" 2>&1); then
    echo "$installed" >&2
    exit 1
fi
lst=$work/lst
mkdir -p "$lst/sub"
printf '10 PRINT "A"\r\n20 END\r\n' >"$lst/A.LST"
printf '10 CLS\r\n' >"$lst/B.LST"
printf '10 CLS\r\n20 PRINT' >"$lst/sub/C.LST"
found=$(cd "$lst" && "$root/usr/bin/qen-suche" -r PRINT)
if [[ $found != "$lst/A.LST"$'\n'"$lst/sub/C.LST" ]]; then
    echo "the installed qen-suche found: $found" >&2
    exit 1
fi
cp "$work"/*.deb "$out"/
echo "packages: $(cd "$out" && ls ./*.deb | tr '\n' ' ')"
