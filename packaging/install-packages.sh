# Sourced by the package's scripts: install_packages PACKAGE... installs the Debian packages of
# the list that are missing (with sudo unless run as root). Extra names in MISSING_TOO (set by the
# caller) are installed as well. LAB_BUILD_PACKAGES: what the CMake tree builds with, besides
# the compiler.
LAB_BUILD_PACKAGES=(cmake make pkg-config libncurses-dev libgraphviz-dev libmetis-dev)

install_packages() {
  local missing=(${MISSING_TOO[@]+"${MISSING_TOO[@]}"}) p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  local sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
}
