# shellcheck shell=sh
# Sourced by the package's script tests: a scratch folder $work, removed when the test ends, and
# fail MESSAGE, which ends the test with status 1.
work="$(mktemp -d "${TMPDIR:-/tmp}/lab-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
