#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own source of the installed Qt, once, into a cache
# folder outside the clone, and prints that folder. Later runs find the finished build and only
# print the folder. The packages of debian-packages.txt and debian-packages-windows.txt must be
# installed (scripts/dev.sh windows does that first).
#   HIRELINGS_WINDOWS_QT_CACHE   the cache folder (default ~/.cache/hirelings)
set -euo pipefail

cd "$(dirname "$0")/.."
readonly TOOLCHAIN="$PWD/cmake/windows/mingw-w64-x86_64.cmake"
# Our fixes to Qt's source, applied after Debian's patches.
readonly QT_PATCHES=("$PWD"/cmake/windows/qt-patches/*.patch)
readonly CACHE_ROOT="${HIRELINGS_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hirelings}"

# The host's Qt supplies moc, rcc and uic, so the Windows Qt must be the very same version.
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
readonly host_version
readonly upstream_version="${host_version%%+*}"

# What Qt is built with; a change here makes a new build in a folder of its own.
readonly CONFIGURE_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_icu=OFF
    # Debian's tarball drops src/3rdparty/wintab, which tablet events need.
    -DFEATURE_tabletevent=OFF
    # With it on, qwindows.dll misses QWindowsDirectWriteFontDatabase at link time; the GDI
    # font database the program uses is unaffected.
    # (With OpenGL off, the Windows platform still asked for it in one place; a patch of ours in
    # cmake/windows/qt-patches mends that.)
    -DFEATURE_directwrite3=OFF
)
options_key=$(printf '%s\n' "$host_version" "${CONFIGURE_OPTIONS[@]}" "$(cat "$TOOLCHAIN" "${QT_PATCHES[@]}")" |
    sha256sum | cut -c1-12)
readonly options_key
readonly PREFIX="$CACHE_ROOT/qt-$upstream_version-mingw-w64-$options_key"
readonly DONE_STAMP="$PREFIX/.hirelings-build-complete"

if [ -f "$DONE_STAMP" ]; then
    echo "$PREFIX"
    exit 0
fi

readonly WORK="$CACHE_ROOT/work-$options_key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/apt/lists/partial" "$WORK/apt/archives/partial"
started=$SECONDS

# A private source list and lists folder: the system's apt configuration stays as it is.
cat >"$WORK/apt/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
SOURCES
apt_options=(
    -o "Dir::Etc::sourcelist=$WORK/apt/sources.list"
    -o Dir::Etc::sourceparts=/nonexistent
    -o "Dir::State::Lists=$WORK/apt/lists"
    -o "Dir::Cache::archives=$WORK/apt/archives"
    -o APT::Sandbox::User=root
)
echo "Qt for Windows: fetching Debian's source of qt6-base $host_version" >&2
apt-get "${apt_options[@]}" -q update >&2
(cd "$WORK" && apt-get "${apt_options[@]}" -q source --download-only "qt6-base=$host_version" >&2)
# dpkg-source applies Debian's patches in series order.
(cd "$WORK" && dpkg-source --no-check -x qt6-base_*.dsc source >&2)
for fix in "${QT_PATCHES[@]}"; do
    patch -d "$WORK/source" -p1 --forward --quiet <"$fix" >&2
done

echo "Qt for Windows: configuring" >&2
cmake -S "$WORK/source" -B "$WORK/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    "${CONFIGURE_OPTIONS[@]}" >"$WORK/configure.log" 2>&1 \
    || { tail -n 40 "$WORK/configure.log" >&2; exit 1; }

echo "Qt for Windows: building (about 20 minutes on two cores; log in $WORK/build.log)" >&2
if ! cmake --build "$WORK/build" --parallel "$(nproc)" >"$WORK/build.log" 2>&1; then
    grep -B2 -A10 -m3 'FAILED\|error:' "$WORK/build.log" >&2 || tail -n 40 "$WORK/build.log" >&2
    exit 1
fi
cmake --install "$WORK/build" >"$WORK/install.log" 2>&1
# Debian's copyright file of this very source and the licence texts it names: the licences of the
# Qt libraries shipped.
mkdir -p "$PREFIX/licenses"
cp "$WORK/source/debian/copyright" "$PREFIX/licenses/debian-copyright"
cp "$WORK/source/LICENSES/"*.txt "$PREFIX/licenses/"
rm -rf "$WORK"
echo "$((SECONDS - started)) s, $(du -sm "$PREFIX" | cut -f1) MB" >"$DONE_STAMP"
echo "Qt for Windows: built in $((SECONDS - started)) s into $PREFIX" >&2
echo "$PREFIX"
