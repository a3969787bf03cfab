#!/bin/sh
# package_test.sh BUILD_DIR SOURCE_DIR: builds the .deb of BUILD_DIR, unpacks it into a temporary
# root and runs lab-init and the batch modes from there; the first failure ends it with status 1.
set -u
build="$1"
source="$2"
. "$(dirname "$0")/scratch.sh"

# --- the package ---------------------------------------------------------------------------------
# cpack brings the build up to date first: in turn with ./run and ./test.
. "$source/packaging/build-lock.sh"
(lock_build "$build" && cd "$work" &&
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
set -- "$work"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "one .deb expected in $work/out, found: $*"
deb="$1"
dpkg-deb --info "$deb" | grep -q "Package: microprogramming-lab" || fail "package name"
# Depends comes from dpkg-shlibdeps, so every library has its lowest version.
depends="$(dpkg-deb --field "$deb" Depends)"
case "$depends" in
  *"libc6 (>= "*"libncursesw6 (>= "*) ;;
  *) fail "Depends without versions: $depends" ;;
esac
# lintian at its default level: no error, no warning; the hardening tags of --pedantic neither.
command -v lintian >/dev/null 2>&1 || fail "lintian is missing (./test installs it)"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>/dev/null ||
  { cat "$work/lintian.log" >&2; fail "lintian"; }
# The fortify tag is asked of g++ builds only: glibc checks the printf family for g++ alone (its
# wrappers need __builtin_va_arg_pack).
hardening=hardening-no-relro,hardening-no-bindnow,hardening-no-pie
if grep -qs 'set(CMAKE_CXX_COMPILER_ID "GNU")' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
  hardening="$hardening,hardening-no-fortify-functions"
fi
if grep -qx "CMAKE_BUILD_TYPE:STRING=Release" "$build/CMakeCache.txt" &&
   grep -qx "LAB_HARDEN:BOOL=ON" "$build/CMakeCache.txt"; then
  lintian --pedantic --tags "$hardening" "$deb" >"$work/hardening.log" 2>/dev/null
  [ ! -s "$work/hardening.log" ] || { cat "$work/hardening.log" >&2; fail "lintian: hardening"; }
else
  echo "the hardening is not checked: $build is not a hardened Release build"
fi
dpkg -x "$deb" "$work/root" || fail "dpkg -x"
bin="$work/root/usr/bin"
share="$work/root/usr/share"

for program in vs1emu vu4emu tabsynt partimop skival lab-init lab-grade; do
  [ -x "$bin/$program" ] || fail "$program is not in the package"
done
for page in vs1emu vu4emu tabsynt partimop skival lab-init lab-grade; do
  [ -f "$share/man/man1/$page.1.gz" ] || fail "man page $page.1.gz is not in the package"
  if command -v groff >/dev/null 2>&1; then
    warnings="$(gzip -dc "$share/man/man1/$page.1.gz" | preconv | groff -man -Tutf8 -ww -z 2>&1)"
    [ -z "$warnings" ] || fail "man page $page.1: $warnings"
  fi
done
[ -f "$share/microprogramming-lab/lab/k1804vs1.hlp" ] || fail "the course folder is not under share/"
copyright="$share/doc/microprogramming-lab/copyright"
grep -qx "Copyright: 2026 the microprogramming-lab authors" "$copyright" || fail "copyright holder"
grep -qx " SOFTWARE." "$copyright" || fail "the licence text is not in the copyright file"

# --- lab-init ------------------------------------------------------------------------------------
home="$work/home"
mkdir -p "$home"
HOME="$home" "$bin/lab-init" >"$work/init.log" 2>&1 || { cat "$work/init.log" >&2; fail "lab-init"; }
lab="$home/lab"
for file in k1804vs1.hlp help.vu4 tabsynt.hlp skival.hlp partimop.hlp test.pas examples/vs1emu-road.vs1; do
  [ -f "$lab/$file" ] || fail "lab-init did not copy $file"
done
(cd "$lab" && sha256sum --quiet -c .lab-init.sha256) || fail "lab-init's record"
# A second run keeps what the student changed.
echo "my notes" >"$lab/tabsynt.hlp"
HOME="$home" "$bin/lab-init" >/dev/null 2>&1 || fail "lab-init a second time"
[ "$(cat "$lab/tabsynt.hlp")" = "my notes" ] || fail "lab-init overwrote a student's file"
"$bin/lab-init" "$work/second" >/dev/null 2>&1 && [ -f "$work/second/skival.hlp" ] ||
  fail "lab-init DIR"
"$bin/lab-init" --bad >/dev/null 2>&1
[ $? -eq 2 ] || fail "lab-init --bad should exit with 2"

# --- the batch modes on the course examples, from the unpacked root -----------------------------
examples="$lab/examples"
cd "$examples" || fail "cd $examples"
before="$(ls -A)"
"$bin/vs1emu" --protocol vs1emu-road.vs1 --surname "Иванов" --group "ИВТ21" --cp866 >"$work/vs1" ||
  fail "vs1emu --protocol"
cmp -s "$work/vs1" "$source/vs1emu/e2e/screens/lpt1.prn" || fail "vs1emu protocol differs"
"$bin/vu4emu" --trace vu4emu-road.vu4 >"$work/vu4" || fail "vu4emu --trace"
grep -q "^ 13:\.\.\.\.$" "$work/vu4" || fail "vu4emu trace"
"$bin/tabsynt" --moore tabsynt-scheme.txt --cp866 >"$work/tab" || fail "tabsynt --moore"
tail -c "$(wc -c <"$source/tabsynt/e2e/screens/lpt1.prn")" "$work/tab" |
  cmp -s - "$source/tabsynt/e2e/screens/lpt1.prn" || fail "tabsynt LT and LK differ"
"$bin/skival" skival-six.txt >"$work/ski" || fail "skival"
grep -q "^Кусок 3: 1 6 $" "$work/ski" || fail "skival report"
"$bin/skival" --metis skival-six.txt >"$work/six.graph" || fail "skival --metis"
if command -v gpmetis >/dev/null 2>&1; then
  gpmetis "$work/six.graph" 3 >"$work/gpmetis.log" 2>&1 || { cat "$work/gpmetis.log" >&2; fail "gpmetis"; }
fi
"$bin/partimop" partimop-example.txt >"$work/pm" || fail "partimop"
grep -q "^    Y =111111111111111111   - контрольна сума$" "$work/pm" || fail "partimop listing"
[ "$(ls -A)" = "$before" ] || fail "a batch run wrote into the current folder"
# --- the grading loop of vs1emu(1): one folder per student --------------------------------------
class="$work/class"
mkdir -p "$class/ivanov" "$class/petrov"
cp "$examples/vs1emu-road.vs1" "$class/ivanov/mpr.vs1"
printf '%s' "30701xx0xxxx0000005" "30102010xxxx1xxxxxx" "40302xx09-0-0xxxxxx" >"$class/petrov/mpr.vs1"
cd "$class" || fail "cd $class"
summary="$(PATH="$bin:$PATH"
  for f in */mpr.vs1; do
    s=${f%%/*}
    if vs1emu --protocol --surname="$s" --group=21 "$f" >"$s/protocol.txt"
    then echo "$s: ok"; fi
  done 2>&1)"
expected="ivanov: ok
vs1emu: petrov/mpr.vs1: Ошибка набора в поле SQ15 микрокоманды 3"
[ "$summary" = "$expected" ] || fail "the grading loop gave: $summary"
grep -q "^                    ivanov        21  " "$class/ivanov/protocol.txt" || fail "ivanov's protocol"

echo "package $(basename "$deb"): installed and ran"
