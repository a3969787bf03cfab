# shellcheck shell=bash
# Sourced by ./run and ./test: lock_build DIR waits until no other of them configures or builds in
# the build folder DIR, then holds its lock (DIR/.lock, on file descriptor 9) until the calling
# shell ends; call it in the subshell that builds, so that the lock ends with the build.
lock_build() {
  mkdir -p "$1" || return 1
  exec 9>"$1/.lock" || return 1
  flock -n 9 && return 0
  echo "Waiting for another build in $1 ..." >&2
  flock 9
}
