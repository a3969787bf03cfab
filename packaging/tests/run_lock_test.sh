#!/bin/sh
# run_lock_test.sh SOURCE_DIR: ./run of SOURCE_DIR in a scratch tree whose cmake is a stand-in
# that checks the lock: several ./run started at once configure and build one at a time, each
# holding the lock of build/ meanwhile, and each program starts without it. The first failure ends
# it with status 1.
set -u
source="$1"
. "$(dirname "$0")/scratch.sh"

tree="$work/tree"
mkdir -p "$tree/packaging" "$tree/lab" "$work/stand-ins" || fail "mkdir"
cp "$source/run" "$tree/" && cp "$source/packaging/build-lock.sh" "$tree/packaging/" || fail "cp"
# A stand-in for the package installer: the scratch tree installs nothing.
printf 'LAB_BUILD_PACKAGES=()\ninstall_packages() { :; }\n' >"$tree/packaging/install-packages.sh" ||
  fail "install-packages.sh"
for program in vs1emu vu4emu tabsynt partimop skival; do
  mkdir -p "$tree/$program" && echo "lab_program($program)" >"$tree/$program/CMakeLists.txt" ||
    fail "mkdir $program"
done

# The stand-in cmake: inside the lock of build/ (flock -n cannot take it) and alone there (mkdir
# of build/inside fails while another is in); the build makes build/bin/NAME, a program that
# says whether it holds the lock's file open.
cat >"$work/stand-ins/cmake" <<'STANDIN'
#!/bin/sh
build="$TREE/build"
if flock -n "$build/.lock" true; then echo "cmake ran without the lock" >>"$TREE/faults"; fi
mkdir "$build/inside" 2>/dev/null || echo "two builds at once" >>"$TREE/faults"
if [ "$1" = --build ]; then
  mkdir -p "$build/bin"
  shift 2
  while [ $# -gt 0 ] && [ "$1" != --target ]; do shift; done
  printf '#!/bin/sh\nls -l /proc/$$/fd | grep -q "build/.lock" && echo "%s runs with the lock"\necho "%s started in $(basename "$PWD")" "$@"\n' \
    "$2" "$2" >"$build/bin/$2"
  chmod +x "$build/bin/$2"
fi
echo "$*" >>"$TREE/calls"
rmdir "$build/inside"
STANDIN
chmod +x "$work/stand-ins/cmake"

export TREE="$tree"
PATH="$work/stand-ins:$PATH"
export PATH
pids=""
for program in vs1emu vu4emu tabsynt partimop skival; do
  "$tree/run" "$program" --road >"$work/$program.out" 2>&1 &
  pids="$pids $!"
done
for pid in $pids; do
  wait "$pid" || fail "a ./run failed: $(cat "$work"/*.out)"
done
[ ! -e "$tree/faults" ] || fail "$(sort -u "$tree/faults")"
[ "$(wc -l <"$tree/calls")" -eq 10 ] || fail "configure and build not once per ./run: $(cat "$tree/calls")"
for program in vs1emu vu4emu tabsynt partimop skival; do
  grep -qx "$program started in lab --road" "$work/$program.out" ||
    fail "$program did not start: $(cat "$work/$program.out")"
  ! grep -q "runs with the lock" "$work/$program.out" || fail "$program runs with the lock"
  ! grep -q "command not found\|No such file" "$work/$program.out" ||
    fail "$program: $(cat "$work/$program.out")"
done

# A build that fails gives the lock back: the next ./run builds.
printf '#!/bin/sh\nexit 1\n' >"$work/stand-ins/cmake"
"$tree/run" vs1emu >/dev/null 2>&1 && fail "./run with a failing build succeeded"
rm "$work/stand-ins/cmake"
flock -n "$tree/build/.lock" true || fail "a failed build kept the lock"
echo "./run: five at once built in turn and started"
