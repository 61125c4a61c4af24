#!/usr/bin/env bash
# Builds the Debian package (vyrrecovery_<version>_<arch>.deb) in a folder of
# its own, build-package/ (or $VYR_BUILD_DIR): the sources are copied below it
# and built there with dpkg-buildpackage, so the source tree stays untouched.
# DEB_BUILD_OPTIONS is passed on (by default parallel=<cores>).
# Prints the path of the .deb as its last line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VYR_BUILD_DIR:-$root/build-package}"

bash "$root/scripts/deps.sh" --package

version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
arch="$(dpkg-architecture -q DEB_HOST_ARCH)"
tree="$out/vyrrecovery-$version"
rm -rf "$tree"
mkdir -p "$tree"
# The files git knows of and new ones it does not ignore; from a tarball,
# everything but the build folders.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard \
     | xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh \
     | tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$root" --exclude='./build*' --exclude='./.git' -cf - . | tar -xf - -C "$tree"
fi

export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
# A compiler cache, where there is one, keeps a second build short.
[ -d /usr/lib/ccache ] && export PATH="/usr/lib/ccache:$PATH"
rm -f "$out"/vyrrecovery_"$version"_*.deb "$out"/vyrrecovery-dbgsym_"$version"_*.deb \
      "$out"/vyrrecovery_"$version"_*.changes "$out"/vyrrecovery_"$version"_*.buildinfo
(cd "$tree" && dpkg-buildpackage -b -us -uc)
deb="$out/vyrrecovery_${version}_${arch}.deb"
[ -f "$deb" ]
echo "$deb"
