# Shared set-up for the project scripts: installs what is missing on a Debian
# 12 machine (apt, then npm ci) and builds into build/.
# Usage: source this file, then `kalvira_setup run|test|build` and `kalvira_build`.

KALVIRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

KALVIRA_BUILD_PACKAGES=(
  cmake g++ make pkg-config git
  libwebkit2gtk-4.1-dev libgtk-3-dev libsoup-3.0-dev
  libbrotli-dev nlohmann-json3-dev libgtest-dev googletest libsecret-1-dev
  # OCR language data (the "fast" LSTM models), packed into the executable
  tesseract-ocr-eng tesseract-ocr-ita
)
KALVIRA_RUN_PACKAGES=(fonts-noto-color-emoji xdg-utils)
# clang and its runtime build the fuzz target with libFuzzer; the
# photo-reading tests draw nameplate text and need a real font.
KALVIRA_TEST_PACKAGES=(chromium xvfb xauth openbox wmctrl xdotool x11-utils x11-apps dpkg-dev clang libclang-rt-14-dev
  fonts-dejavu-core
  # the keyring tests run a throw-away session bus with GNOME Keyring on it
  # and read what the window left there with secret-tool
  dbus-daemon gnome-keyring libsecret-tools)
# dpkg-shlibdeps works out the package's library dependencies.
KALVIRA_PACKAGE_PACKAGES=(dpkg-dev)

kalvira_missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

kalvira_apt_install() {
  local missing
  missing=$(kalvira_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $(echo $missing | tr '\n' ' ')"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

kalvira_npm_install() {
  cd "$KALVIRA_ROOT" || return 1
  # npm ci again only when the lock file changed since the last install.
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
  fi
}

kalvira_setup() {
  local purpose="$1"
  local packages=("${KALVIRA_BUILD_PACKAGES[@]}")
  # Node.js may come from another source that bundles npm; only a missing
  # command asks for Debian's packages.
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
  case "$purpose" in
    run) packages+=("${KALVIRA_RUN_PACKAGES[@]}") ;;
    test) packages+=("${KALVIRA_RUN_PACKAGES[@]}" "${KALVIRA_TEST_PACKAGES[@]}") ;;
    package) packages+=("${KALVIRA_PACKAGE_PACKAGES[@]}") ;;
  esac
  kalvira_apt_install "${packages[@]}" && kalvira_npm_install
}

kalvira_build() {
  cd "$KALVIRA_ROOT" || return 1
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build build -j"$(nproc)"
}
