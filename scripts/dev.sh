#!/usr/bin/env bash
# Sets up a Debian 12 machine for the project, builds it, and then runs the program or the tests.
#   scripts/dev.sh run      install packages, configure, build, start the program
#   scripts/dev.sh test     install packages, configure, build, run the whole test suite
#   scripts/dev.sh windows  install the cross tools, build Qt for Windows once (cached outside the
#                           clone), cross-build the program and its suites in build-windows/, run
#                           the suites under Wine, and write the zip and the installer there
set -euo pipefail

cd "$(dirname "$0")/.."
readonly BUILD_DIR="${HIRELINGS_BUILD_DIR:-build}"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages [LIST...]: the packages of scripts/debian-packages.txt and of every LIST.
install_packages() {
    local package missing=()
    while read -r package; do
        case "$package" in '' | '#'*) continue ;; esac
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done < <(cat scripts/debian-packages.txt "$@")
    if [ "${#missing[@]}" -eq 0 ]; then return 0; fi
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    local werror=OFF
    if [ "${CI:-}" = "true" ]; then werror=ON; fi
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DHIRELINGS_WARNINGS_AS_ERRORS="$werror" "$@"
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

# The Windows build: the packet writer for this machine (it runs while the program is built), Qt
# for Windows from the cache, the cross build with its packages, and the suites under Wine.
build_windows() {
    local windows_dir=build-windows werror=OFF qt_prefix
    if [ "${CI:-}" = "true" ]; then werror=ON; fi
    qt_prefix=$(scripts/windows-qt.sh)
    cmake -S . -B "$windows_dir/host" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$windows_dir/host" --parallel "$(nproc)" --target packetwriter
    cmake -S . -B "$windows_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE=cmake/windows/mingw-w64-x86_64.cmake \
        -DCMAKE_PREFIX_PATH="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DHIRELINGS_HOST_PACKETWRITER="$PWD/$windows_dir/host/tools/packetwriter/packetwriter" \
        -DHIRELINGS_WARNINGS_AS_ERRORS="$werror"
    cmake --build "$windows_dir" --parallel "$(nproc)"
    cmake --build "$windows_dir" --target windows_packages
    (cd "$windows_dir" && ctest --output-on-failure --parallel "$(nproc)")
    echo "Windows packages:"
    ls -l "$windows_dir"/hirelings-*-windows-x64.zip "$windows_dir"/hirelings-*-setup.exe
}

case "${1:-}" in
run)
    install_packages
    configure_and_build
    exec "$BUILD_DIR/app/hirelings"
    ;;
test)
    install_packages
    configure_and_build
    cd "$BUILD_DIR"
    exec ctest --output-on-failure --parallel "$(nproc)"
    ;;
windows)
    install_packages scripts/debian-packages-windows.txt
    build_windows
    ;;
*)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac
