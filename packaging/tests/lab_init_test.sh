#!/bin/sh
# lab_init_test.sh BUILD_DIR SOURCE_DIR: lab-init of BUILD_DIR through a package upgrade. Two
# installed trees, the old package (two help files as they were) and the new one (the course
# folder of SOURCE_DIR); a student's folder made by the old one, then changed by the student, is
# brought up to the new one with --update. Then the command line, a start through a link, links
# planted in a folder and names with control characters. The first failure ends it with status 1.
set -u
build="$1"
source="$2"
. "$(dirname "$0")/scratch.sh"

# install PREFIX: lab-init and the course folder as the package lays them out under PREFIX.
install_tree() {
  mkdir -p "$1/bin" "$1/share/microprogramming-lab" || fail "mkdir $1"
  cp "$build/packaging/lab-init" "$1/bin/" || fail "cp lab-init"
  (cd "$source" && find lab -type f ! -name 'mpr.*' ! -name 'MPR.*' ! -name '*.prn' |
    while IFS= read -r f; do
      mkdir -p "$1/share/microprogramming-lab/$(dirname "$f")" &&
        cp "$f" "$1/share/microprogramming-lab/$f" || exit 1
    done) || fail "copy the course folder into $1"
}
install_tree "$work/new"
install_tree "$work/old"
old_course="$work/old/share/microprogramming-lab/lab"
new_course="$work/new/share/microprogramming-lab/lab"
for file in k1804vs1.hlp tabsynt.hlp; do
  echo "a line that the new package corrects" >>"$old_course/$file"
done

same() { cmp -s "$1" "$2"; }

# --- the old package: the folder and its record ---------------------------------------------------
lab="$work/home/lab"
HOME="$work/home" "$work/old/bin/lab-init" >"$work/out" 2>&1 || { cat "$work/out"; fail "lab-init"; }
same "$lab/k1804vs1.hlp" "$old_course/k1804vs1.hlp" || fail "lab-init did not copy k1804vs1.hlp"
[ -f "$lab/examples/vs1emu-road.vs1" ] || fail "lab-init did not copy examples/"
[ -f "$lab/.lab-init.sha256" ] || fail "no record in the folder"
# shellcheck disable=SC2010 # what the student sees
[ -z "$(cd "$lab" && ls | grep lab-init)" ] || fail "the record shows in ls"
(cd "$lab" && sha256sum --quiet -c .lab-init.sha256) || fail "the record is not the copied files"
[ "$(wc -l <"$lab/.lab-init.sha256")" -eq "$(cd "$old_course" && find . -type f | wc -l)" ] ||
  fail "the record does not list every course file"

# --- the student's work: a changed help file, files of their own, a course file removed ----------
echo "my notes" >>"$lab/tabsynt.hlp"
cp "$lab/tabsynt.hlp" "$work/students-tabsynt"
echo "my own" >"$lab/notes.txt"
printf '%s' "30701xx0xxxx0000005" >"$lab/mpr.vs1"
rm "$lab/skival.hlp"
"$work/old/bin/lab-init" "$lab" >/dev/null 2>&1 || fail "lab-init a second time"
same "$lab/tabsynt.hlp" "$work/students-tabsynt" || fail "a second lab-init changed tabsynt.hlp"
same "$lab/skival.hlp" "$old_course/skival.hlp" || fail "a second lab-init did not put skival.hlp back"

# --- without --update the new package keeps every file, as before -------------------------------
"$work/new/bin/lab-init" "$lab" >"$work/out" 2>&1 || { cat "$work/out"; fail "new lab-init"; }
same "$lab/k1804vs1.hlp" "$old_course/k1804vs1.hlp" || fail "lab-init without --update replaced a file"
! grep -q "k1804vs1\|tabsynt" "$work/out" || fail "lab-init without --update named files: $(cat "$work/out")"

# --- --update: the never changed file replaced, the changed one kept and named ----------------------
"$work/new/bin/lab-init" --update "$lab" >"$work/out" 2>&1 || { cat "$work/out"; fail "--update"; }
same "$lab/k1804vs1.hlp" "$new_course/k1804vs1.hlp" || fail "--update did not replace k1804vs1.hlp"
same "$lab/tabsynt.hlp" "$work/students-tabsynt" || fail "--update replaced the student's tabsynt.hlp"
[ "$(cat "$lab/notes.txt")" = "my own" ] || fail "--update touched notes.txt"
[ "$(cat "$lab/mpr.vs1")" = "30701xx0xxxx0000005" ] || fail "--update touched mpr.vs1"
expected="updated: k1804vs1.hlp
kept, changed in the folder: tabsynt.hlp (the new version: $new_course/tabsynt.hlp)
The course folder in $lab is brought up to date: 1 updated, 1 changed and kept."
[ "$(cat "$work/out")" = "$expected" ] || fail "--update said: $(cat "$work/out")"
! grep -q "notes.txt\|mpr.vs1" "$lab/.lab-init.sha256" || fail "the student's files are in the record"

# Again: nothing is left to replace; the changed file is named again.
"$work/new/bin/lab-init" "$lab" --update >"$work/out" 2>&1 || fail "--update a second time"
grep -q "^kept, changed in the folder: tabsynt.hlp " "$work/out" || fail "second --update: $(cat "$work/out")"
! grep -q "^updated" "$work/out" || fail "second --update replaced a file: $(cat "$work/out")"

# Once the student takes the new version by hand, the file counts as the course's again.
cp "$new_course/tabsynt.hlp" "$lab/tabsynt.hlp"
"$work/new/bin/lab-init" --update "$lab" >"$work/out" 2>&1 || fail "--update after the copy"
! grep -q "tabsynt" "$work/out" || fail "tabsynt.hlp still named: $(cat "$work/out")"

# --- a folder lab-init made before it kept a record: nothing can be told, everything is kept --------
early="$work/early"
mkdir -p "$early"
cp "$old_course/k1804vs1.hlp" "$early/"
"$work/new/bin/lab-init" --update "$early" >"$work/out" 2>&1 || fail "--update of a folder without a record"
same "$early/k1804vs1.hlp" "$old_course/k1804vs1.hlp" || fail "--update replaced a file it had no record of"
grep -q "^kept, changed in the folder: k1804vs1.hlp " "$work/out" || fail "no record: $(cat "$work/out")"
same "$early/help.vu4" "$new_course/help.vu4" || fail "--update did not copy a missing file"

# --- the command line ---------------------------------------------------------------------------
for args in "--bad" "--update a b" "a b"; do
  # shellcheck disable=SC2086 # the words of each case are the arguments
  (cd "$work" && "$work/new/bin/lab-init" $args) >/dev/null 2>&1
  [ $? -eq 2 ] || fail "lab-init $args should exit with 2"
done
[ ! -e "$work/a" ] || fail "a refused command line made a folder"
"$work/new/bin/lab-init" --help | grep -q "^Usage: lab-init \[--update\] \[DIR\]$" || fail "--help"
"$work/new/bin/lab-init" --version | grep -q "^License: MIT$" || fail "--version"
# "--" ends the options: a folder whose name starts with a dash.
(cd "$work" && "$work/new/bin/lab-init" -- -dash) >/dev/null 2>&1 || fail "lab-init -- -dash"
[ -f "$work/-dash/k1804vs1.hlp" ] || fail "lab-init -- -dash did not copy into -dash"
# Without DIR and without a HOME nothing is made (not /lab, not ./lab).
for home in unset empty; do
  if [ $home = unset ]; then
    (cd "$work" && env -u HOME "$work/new/bin/lab-init") >"$work/out" 2>&1
  else
    (cd "$work" && HOME="" "$work/new/bin/lab-init") >"$work/out" 2>&1
  fi
  [ $? -eq 2 ] || fail "HOME $home: lab-init should exit with 2"
  [ "$(cat "$work/out")" = "lab-init: no folder given and HOME is not set" ] ||
    fail "HOME $home: $(cat "$work/out")"
done
[ ! -e "$work/lab" ] || fail "lab-init without a HOME made a folder"
# --help and --version that cannot be written: the GNU error line, status 2.
for option in --help --version; do
  "$work/new/bin/lab-init" $option >&- 2>"$work/out"
  [ $? -eq 2 ] || fail "$option >&- should exit with 2"
  [ "$(cat "$work/out")" = "lab-init: write error: Bad file descriptor" ] || fail "$option >&-: $(cat "$work/out")"
  "$work/new/bin/lab-init" $option >/dev/full 2>"$work/out"
  [ $? -eq 2 ] || fail "$option >/dev/full should exit with 2"
  [ "$(cat "$work/out")" = "lab-init: write error: No space left on device" ] ||
    fail "$option >/dev/full: $(cat "$work/out")"
done

# --- started through a link: the course folder is the one beside the real lab-init -------------------
mkdir -p "$work/links"
ln -s "$work/new/bin/lab-init" "$work/links/lab-init"
"$work/links/lab-init" "$work/linked" >"$work/out" 2>&1 || fail "lab-init through a link: $(cat "$work/out")"
same "$work/linked/k1804vs1.hlp" "$new_course/k1804vs1.hlp" || fail "lab-init through a link did not copy"

# --- links inside the folder: refused before anything is written -------------------------------
outside="$work/outside"
mkdir -p "$outside"
echo "not the student's" >"$outside/victim"
for planted in "examples:$outside" ".lab-init.sha256.new:$outside/victim" \
  "k1804vs1.hlp.lab-init-new:$outside/victim" "examples/vs1emu-road.vs1:$outside/victim"; do
  folder="$work/planted"
  rm -rf "$folder"
  mkdir -p "$(dirname "$folder/${planted%%:*}")"
  ln -s "${planted#*:}" "$folder/${planted%%:*}"
  "$work/new/bin/lab-init" "$folder" >"$work/out" 2>&1
  [ $? -eq 1 ] || fail "a link at ${planted%%:*}: lab-init should exit with 1"
  [ "$(cat "$work/out")" = "lab-init: $folder/${planted%%:*} is a symbolic link; nothing was written" ] ||
    fail "a link at ${planted%%:*}: $(cat "$work/out")"
  if [ "$(ls "$outside")" != victim ] || [ "$(cat "$outside/victim")" != "not the student's" ]; then
    fail "a link at ${planted%%:*}: lab-init wrote outside the folder"
  fi
  if [ -e "$folder/k1804vs1.hlp" ] || [ -e "$folder/.lab-init.sha256" ]; then
    fail "a link at ${planted%%:*}: lab-init wrote into the folder"
  fi
done
# DIR itself may be a link of the student's own, to another disk for example.
ln -s "$work/linked" "$work/my-lab"
"$work/new/bin/lab-init" "$work/my-lab" >"$work/out" 2>&1 || fail "DIR a link: $(cat "$work/out")"

# --- names shown with their control characters escaped -----------------------------------------
odd="$work/$(printf 'x\033]0;owned\007\\y')"
"$work/new/bin/lab-init" "$odd" >"$work/out" 2>&1 || fail "a folder with an odd name"
[ -f "$odd/k1804vs1.hlp" ] || fail "lab-init did not copy into the folder with an odd name"
[ "$(cat "$work/out")" = "The course folder is in $work/x\\x1b]0;owned\\x07\\\\y: cd $work/x\\x1b]0;owned\\x07\\\\y, then start a program there." ] ||
  fail "an odd name: $(cat "$work/out")"
"$work/new/bin/lab-init" "$(printf -- '--\033[2J\nx')" >"$work/out" 2>&1
[ "$(cat "$work/out")" = 'lab-init: unknown option --\x1b[2J\nx (see --help)' ] ||
  fail "an odd option: $(cat "$work/out")"
echo "lab-init: copied, recorded and updated; links refused, names escaped"
