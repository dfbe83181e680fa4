# Sourced by the scripts: installs the Debian packages that are missing.
# Quick and silent when everything is already there.

install_missing_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "$0: the packages this needs are installed with Debian's apt-get, which this system lacks." >&2
        echo "On Debian 12 or 13 it runs as it is; elsewhere, install your system's own packages of: $*" >&2
        return 1
    fi
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "$0: these packages are missing: ${missing[*]}" >&2
            echo "They are installed through sudo, which this system lacks: install them as root" \
                "(su -c 'apt-get install ${missing[*]}'), or install sudo and run this again." >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Another install may hold apt's locks: wait for it, up to 20 minutes.
    # apt-get install waits by itself; apt-get update fails at once, and is
    # tried again.
    local lock_wait=(-o DPkg::Lock::Timeout=1200) output status attempt
    for attempt in $(seq 240); do
        status=0
        output=$("${sudo[@]}" apt-get "${lock_wait[@]}" update -qq 2>&1) || status=$?
        [ "$status" -ne 0 ] && grep -q 'Could not get lock' <<<"$output" || break
        [ "$attempt" -gt 1 ] || echo "Waiting for another package install to end..."
        sleep 5
    done
    [ "$status" -eq 0 ] || { printf '%s\n' "$output" >&2; return "$status"; }
    run_quietly "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# Runs a command with its output held back, and shows all of it, on stderr,
# only when the command fails: a build's compiler errors come on stdout.
run_quietly() {
    local output status=0
    output=$("$@" 2>&1) || status=$?
    [ "$status" -eq 0 ] || printf '%s\n' "$output" >&2
    return "$status"
}

# What the calculation's and the window logic's tests alone need (the unit
# preset): the compiler, the build tools and GoogleTest.
UNIT_PACKAGES=(g++ cmake ninja-build pkgconf libgtest-dev)
# What building the program needs.
BUILD_PACKAGES=(g++ cmake ninja-build pkgconf qt6-base-dev libgl-dev fonts-liberation fonts-comic-neue)
# What checking the release and its Debian package needs.
RELEASE_PACKAGES=(binutils dpkg-dev desktop-file-utils appstream python3)
# What building the Debian package the Debian way, and checking it, needs besides
# (the packaging tools run file(1) on what they package).
RELEASE_PACKAGES+=(build-essential debhelper lintian file man-db git)
# What the tests and the fuzzer need besides: MPFR is their exact reference.
TEST_PACKAGES=(libgtest-dev libgmock-dev libmpfr-dev)
# The boxes show text in the desktop's default face, and the window tests
# measure it as rendered: DejaVu Sans, Debian's default, whatever else a
# machine happens to have (a machine with Liberation Sans alone renders a
# fainter point).
TEST_PACKAGES+=(fonts-dejavu-core)
# What the screen-reader test (tests/desktop/accessibility_test.py) needs besides: a
# virtual display with a window manager, D-Bus, the accessibility bus, pyatspi
# for Debian's Python, and a fake keyboard.
A11Y_TEST_PACKAGES=(xvfb xauth openbox dbus dbus-x11 at-spi2-core python3-pyatspi xdotool)
# What the Orca tests (tests/desktop/orca_test.py, and the web page's in
# Chromium, tests/window/web/chromium_orca_test.py, which needs the above
# too) need besides: the screen reader and speech-dispatcher, whose generic
# output module writes what is spoken to a file (about 120 MB with what they
# pull in).
A11Y_TEST_PACKAGES+=(orca speech-dispatcher)
# What the Wayland test (tests/desktop/wayland_test.sh) needs besides: weston, whose
# headless backend is a compositor without a screen, Qt's Wayland plugin, and
# the session bus that scripts/desktop-session gives every session.
WAYLAND_TEST_PACKAGES=(weston qt6-wayland dbus-daemon)
# The other compositors the window is tested on (sway_e2e and kiosk_e2e):
# sway, and the virtual X display that weston's kiosk shell draws into, with
# xdotool to type there. (scripts/desktop-session runs sway as another user
# with setpriv and useradd, which every Debian system has.)
WAYLAND_TEST_PACKAGES+=(sway xvfb xauth xdotool)
# What checking the sources' format needs: clang-format, and git to list them.
FORMAT_PACKAGES=(clang-format git)
# What the fuzzing needs: clang and its libFuzzer runtime, by the names that
# follow each Debian release's default clang.
FUZZ_PACKAGES=(clang libclang-rt-dev cmake ninja-build pkg-config libmpfr-dev)
# What building the Windows program, testing it under Wine and packaging it
# need: mingw-w64's posix flavour (its C++ library has std::thread), Wine
# with its fonts and the look-alikes of the faces the window asks for, GoogleTest's source to build for Windows, the icon's tools,
# NSIS and zip.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine fonts-liberation fonts-comic-neue googletest
    librsvg2-bin imagemagick icoutils
    nsis zip unzip cmake ninja-build)
# What the browser build and its tests need: emscripten (which brings node,
# LLVM and binaryen, and its own C++ library, prebuilt), the exact stand-ins
# for the conversions of double that its C++ library lacks (fast_float for
# from_chars, {fmt} for to_chars with a precision), GoogleTest's source to
# build for wasm, rsvg-convert (librsvg2-bin), which draws the page's PNG
# icons from the SVG icon as the site is built, and writes no time into
# them, and the build tools.
WEB_PACKAGES=(emscripten libfast-float-dev libfmt-dev googletest librsvg2-bin cmake ninja-build)
# What the web page's browser tests (tests/window/web) need besides: Chromium
# with its driver and Debian's Python with selenium; Firefox ESR, which
# puppeteer-core drives over WebDriver BiDi, with npm to install that and
# axe-core; the faces the page asks for, as the window tests measure them;
# and ip, to bring up the loopback of the network each test runs in.
WEB_TEST_PACKAGES=(chromium chromium-driver python3 python3-selenium firefox-esr
    fonts-liberation fonts-comic-neue fonts-dejavu-core iproute2)
# npm comes with Debian's node as a package of its own; a node from elsewhere
# brings its own npm, which Debian's would conflict with.
command -v npm >/dev/null || WEB_TEST_PACKAGES+=(npm)

# Installs the browser tests' npm packages, as package-lock.json pins them,
# into build/web/npm, where the tests look for them; quick when they are
# already there.
install_web_test_modules() {
    local lock=tests/window/web/package-lock.json folder=build/web/npm
    cmp -s "$lock" "$folder/package-lock.json" && [ -d "$folder/node_modules" ] && return 0
    echo "Installing the browser tests' npm packages into $folder"
    mkdir -p "$folder"
    cp tests/window/web/package.json "$lock" "$folder/"
    run_quietly npm ci --prefix "$folder" --no-audit --no-fund
}
