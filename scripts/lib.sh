# Shared by scripts/play and scripts/test: install what is missing, then configure and build.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
# SANITIZE=1 builds with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, which
# stops the program at its first report. Best in a BUILD_DIR of its own.
CMAKE_OPTIONS=()
if [[ -n "${SANITIZE:-}" ]]; then
  CMAKE_OPTIONS+=(-DRAILHOLD_SANITIZE=ON)
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
fi

# install_packages [LIST]: installs every package of LIST (default scripts/packages.txt) that is
# not installed yet, through sudo when not root. Without root and without sudo it says which
# command to run as root, and fails.
install_packages() {
  local list="${1:-$ROOT/scripts/packages.txt}"
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done < "$list"
  [[ ${#missing[@]} -eq 0 ]] && return 0
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Run as root, then run this script again:" >&2
      echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}

# build [TARGET...]: configures build/ and builds the given targets, or everything.
build() {
  local targets=()
  for target in "$@"; do targets+=(--target "$target"); done
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${CMAKE_OPTIONS[@]}" >/dev/null
  cmake --build "$BUILD_DIR" "${targets[@]}"
}
