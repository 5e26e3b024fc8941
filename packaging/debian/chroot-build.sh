#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from a source package as a build daemon does:
# a minimal Debian 12 chroot made by mmdebstrap (variant buildd) from the
# Debian archive that this machine's apt uses, the Build-Depends installed
# in it by apt-get build-dep, then dpkg-buildpackage as a user who is not
# root, with HOME not writable, without network, in a path with spaces.
# The same tree is then built a second time with DEB_BUILD_OPTIONS=nocheck
# and has to give the same packages with the same files. Last, the
# package's autopkgtest (debian/tests) runs on the built packages, as a user
# who is not root, in a fresh copy of the same clean chroot.
#
#   packaging/debian/chroot-build.sh SOURCE.dsc OUTDIR
#
# Runs as root (it makes and enters the chroot) and needs mmdebstrap and
# autopkgtest. Leaves in OUTDIR the binary packages with their .changes and
# .buildinfo, the two build logs and the autopkgtest's log. Each mount it
# makes lives in a mount namespace of its own and goes with it; nothing
# outside OUTDIR and its own temporary folder is changed.
set -euo pipefail

die() { echo "chroot-build: $*" >&2; exit 1; }

[ $# = 2 ] || die "usage: chroot-build.sh SOURCE.dsc OUTDIR"
dsc=$(realpath "$1")
out=$(realpath "$2")
[ -f "$dsc" ] || die "no source package $1"
[ -d "$out" ] || die "no output folder $2"
[ "$(id -u)" = 0 ] || die "needs root to make and enter the chroot (run it with sudo)"
for tool in mmdebstrap autopkgtest unshare dpkg-source; do
    command -v "$tool" >/dev/null || die "needs $tool (apt-get install mmdebstrap autopkgtest dpkg-dev)"
done

suite=bookworm
# The archive this machine's apt uses: every active sources file that
# names the suite, pasted as it is into the chroot's sources.
mirrors=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -Eq "^[^#]*\<$suite\>" "$file" && mirrors+=("$file")
done
[ ${#mirrors[@]} -gt 0 ] || die "no Debian 12 ($suite) archive in this machine's apt sources"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chroot="$work/chroot"
tarball="$work/$suite.tar"

# The archive's Release files may be older than their Valid-Until (a
# snapshot of the archive), as apt on this machine accepts them. The
# package lists stay in the chroot, for apt-get build-dep and autopkgtest.
if ! mmdebstrap --variant=buildd --aptopt='Acquire::Check-Valid-Until "false"' --skip=cleanup/apt/lists \
    "$suite" "$tarball" "${mirrors[@]}" >"$work/mmdebstrap.log" 2>&1; then
    die "cannot make a $suite chroot from the archive in ${mirrors[*]} (no network to it?): $(grep -E '^E:' "$work/mmdebstrap.log" | head -n 1)"
fi
# A fresh copy of the chroot in ROOT with a user NAME of the uid 1000 who
# is not root and whose HOME does not exist, as on a build daemon.
user_uid=1000
unpack_chroot() { # ROOT NAME
    mkdir "$1"
    tar -C "$1" -xf "$tarball"
    echo "$2:x:$user_uid:$user_uid:$2:/sbuild-nonexistent:/bin/sh" >>"$1/etc/passwd"
    echo "$2:x:$user_uid:" >>"$1/etc/group"
    echo "$2:*:1:0:99999:7:::" >>"$1/etc/shadow"
}
unpack_chroot "$chroot" builder
builder_uid=$user_uid
build="/build/korvane build"
mkdir -p "$chroot$build"
# The .dsc and the files it lists, which lie beside it.
cp "$dsc" "$chroot$build/"
sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$dsc" | while read -r _ _ name; do
    cp "$(dirname "$dsc")/$name" "$chroot$build/"
done
chown -R "$builder_uid:$builder_uid" "$chroot/build"

# Runs a command (on this machine) in new mount and PID namespaces in which
# the chroot in ROOT has /proc, /dev/pts and /dev/shm of its own; with
# "offline" first, also in a network namespace with no connection.
with_chroot_mounts() { # [offline] ROOT COMMAND...
    local net=()
    if [ "$1" = offline ]; then net=(--net); shift; fi
    unshare --mount --pid --fork --kill-child "${net[@]}" \
        /bin/sh -c 'root=$1; shift
            mount -t proc proc "$root/proc" &&
            mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts" &&
            mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx" &&
            mount -t tmpfs tmpfs "$root/dev/shm" &&
            exec "$@"' sh "$@"
}
in_chroot() { # [offline] COMMAND...
    local net=()
    if [ "$1" = offline ]; then net=(offline); shift; fi
    with_chroot_mounts "${net[@]}" "$chroot" chroot "$chroot" "$@"
}
as_builder() {
    in_chroot offline setpriv --reuid="$builder_uid" --regid="$builder_uid" --clear-groups \
        env -i PATH=/usr/bin:/bin HOME=/sbuild-nonexistent "$@"
}

name=$(basename "$dsc")
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends \
        build-dep "$build/$name" >"$work/apt.log" 2>&1 ||
    { tail -n 20 "$work/apt.log" >&2; die "cannot install the Build-Depends in the chroot"; }

source=$(sed -n 's/^Source: //p' "$dsc")
version=$(sed -n 's/^Version: //p' "$dsc")
tree="$build/$source-${version%-*}"
as_builder sh -c 'cd "$1" && dpkg-source -x "$2" "$3"' sh "$build" "$name" "$tree" >/dev/null

# dpkg-buildpackage's -j sets DEB_BUILD_OPTIONS=parallel=N for the build
# and the tests.
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
buildlog() { # LOG [VARIABLE=VALUE...]
    local log=$1; shift
    as_builder "$@" sh -c 'cd "$1" && dpkg-buildpackage -us -uc -b -j"$2"' sh "$tree" "$jobs" \
        >"$out/$log" 2>&1 || { tail -n 100 "$out/$log" >&2; die "dpkg-buildpackage failed, see $out/$log"; }
}
buildlog build.log
changes="${source}_${version}_$(dpkg --print-architecture).changes"
files() { sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$chroot$build/$changes" | awk '{ print $5 }'; }
mkdir "$work/first"
for file in $(files) "$changes"; do cp "$chroot$build/$file" "$work/first/"; done

# Once more in the same tree, without the tests: the same packages with the
# same files.
buildlog build-nocheck.log DEB_BUILD_OPTIONS=nocheck
for file in $(files); do
    case $file in *.deb) ;; *) continue ;; esac
    [ -f "$work/first/$file" ] || die "the second build made $file, the first did not"
    cmp -s <(dpkg-deb -c "$work/first/$file" | awk '{ print $1, $6 }') \
        <(dpkg-deb -c "$chroot$build/$file" | awk '{ print $1, $6 }') ||
        die "$file of the second build (nocheck) has other files than the first"
done
[ "$(ls "$work/first" | grep -c '\.deb$')" = "$(files | grep -c '\.deb$')" ] ||
    die "the second build made other packages than the first"
cp "$work/first/"* "$out/"
echo "built $changes in a clean $suite chroot as a user who is not root; built again without tests: the same packages"

# The autopkgtest in a fresh chroot, which autopkgtest's chroot testbed
# fills with the packages and what the tests depend on.
testbed="$work/testbed"
unpack_chroot "$testbed" tester
debs=()
for file in $(files); do
    case $file in *-dbgsym_*) ;; *.deb) debs+=("$out/$file") ;; esac
done
with_chroot_mounts "$testbed" autopkgtest --user=tester "${debs[@]}" "$dsc" -- chroot "$testbed" \
    >"$out/autopkgtest.log" 2>&1 ||
    { sed -n '/@@@@ summary/,$p' "$out/autopkgtest.log" >&2; die "the autopkgtest failed, see $out/autopkgtest.log"; }
sed -n '/@@@@ summary/,/^autopkgtest \[/p' "$out/autopkgtest.log" | sed '1d; $d'
