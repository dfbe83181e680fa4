# Sourced by the scripts: installs the Debian packages that are missing.
# Quick and silent when everything is already there.

install_missing_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What building the program needs.
BUILD_PACKAGES=(g++ cmake ninja-build pkgconf qt6-base-dev libgl-dev fonts-liberation fonts-comic-neue)
# What checking the release and its Debian package needs.
RELEASE_PACKAGES=(binutils dpkg-dev desktop-file-utils appstream python3)
# What building the Debian package the Debian way, and checking it, needs besides.
RELEASE_PACKAGES+=(build-essential debhelper lintian file man-db git)
# What the tests need besides.
TEST_PACKAGES=(libgtest-dev libgmock-dev)
# What the screen-reader test (tests/accessibility_test.py) needs besides: a
# virtual display with a window manager, D-Bus, the accessibility bus, pyatspi
# for Debian's Python, and a fake keyboard.
A11Y_TEST_PACKAGES=(xvfb xauth openbox dbus dbus-x11 at-spi2-core python3-pyatspi xdotool)
