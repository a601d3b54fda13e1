#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb and holds it to the distribution's own checks (lintian,
# desktop-file-validate, appstreamcli, man, reuse on the source tree), checks
# its metadata and contents, unpacks it into a scratch root, checks the
# icons, runs the installed program through the real-program test, and
# starts it as the menu does and as a shell does to see where its state
# file goes.
# Arguments: the build directory, the real-program test executable, the
# installed-icons test executable.
set -euo pipefail
build="$1"
realprogram="$2"
installedicons="$3"
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d)"
started=()
# Ends what the test started: its own children, and what the desktop started
# from the unpacked tree (known by the program's path in this scratch folder).
cleanup() {
  local pid exe
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for exe in /proc/[0-9]*/exe; do
    [[ "$(readlink "$exe" 2>/dev/null)" == "$scratch"/root/* ]] || continue
    pid="${exe#/proc/}"
    kill "${pid%/exe}" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/corvelin_*.deb)
version="$(dpkg-deb -f "$deb" Version)"

[ "$(dpkg-deb -f "$deb" Package)" = corvelin ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Recommends)" = qtwayland5 ] || fail "the package does not recommend qtwayland5"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt5widgets5 libqt5opengl5 libqglviewer2-qt5 libqt5svg5 libgif7 libavcodec59 libavformat59 libswscale6; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
! grep -qi glut <<<"$depends" || fail "Depends still names GLUT: $depends"
# Every dependency is a real package: one of its alternatives is installed
# here, where the programs were built and run.
IFS=',' read -ra entries <<<"$depends"
depended=()
for entry in "${entries[@]}"; do
  found=no
  IFS='|' read -ra alternatives <<<"$entry"
  for alternative in "${alternatives[@]}"; do
    name="$(awk '{print $1}' <<<"$alternative")"
    depended+=("$name")
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" && found=yes
  done
  [ "$found" = yes ] || fail "no installed package satisfies '$entry'"
done

# lintian: no tag at all, info included (a tag that has to stay would be
# overridden in the package, with its reason next to it).
if ! tags="$(lintian --display-info --fail-on error,warning,info "$deb" 2>/dev/null)" || [ -n "$tags" ]; then
  fail "lintian: ${tags:-failed}"
fi

dpkg-deb -x "$deb" "$scratch/root"
usr="$scratch/root/usr"
programs=(corvelin corvelin-lab)

# Depends names the package of every library the programs load (but the
# sanitizers' runtimes of a sanitizer build, whose package is for the tests
# only).
sanitizer_runtimes='^$'
grep -qx 'CORVELIN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" && sanitizer_runtimes='^lib(asan|ubsan)\.so'
for program in "${programs[@]}"; do
  resolved="$(ldd "$usr/bin/$program")"
  for soname in $(readelf -d "$usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
                  grep -Ev "$sanitizer_runtimes"); do
    library="$(awk -v s="$soname" '$1 == s && $2 == "=>" {print $3}' <<<"$resolved")"
    # The dynamic loader itself is named by its full path.
    [ -n "$library" ] || library="$(awk -v s="$soname" '$1 ~ "/" s "$" {print $1}' <<<"$resolved")"
    [ -n "$library" ] || fail "$program needs $soname, which is not installed here"
    owner="$(dpkg -S "$(readlink -f "$library")" 2>/dev/null || dpkg -S "$library")"
    owner="${owner%%:*}"
    printf '%s\n' "${depended[@]}" | grep -qx "$owner" || fail "$program loads $soname from $owner, which Depends does not name"
  done
done

# appstreamcli, offline: no error, warning or info, but the one info with a
# reason: the ids' top-level domain, "invalid", is reserved so that they
# cannot collide, and the validator does not know it.
appstream_accepts() {
  local output
  if ! output="$(appstreamcli "$1" --no-net "$2" 2>&1)" ||
     grep -E '^ *[EWI]: ' <<<"$output" | grep -qv ': cid-maybe-not-rdns invalid\.corvelin\.'; then
    fail "appstreamcli $1 $(basename "$2"): $output"
  fi
}

# Each application: its program, desktop entry, metainfo, manual page and
# icons are where the desktop looks for them.
for program in "${programs[@]}"; do
  case "$program" in
    corvelin) id=invalid.corvelin.Corvelin ;;
    corvelin-lab) id=invalid.corvelin.CorvelinLab ;;
  esac
  for file in bin/$program share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
              share/man/man1/$program.1.gz share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$usr/$file" ] || fail "missing /usr/$file"
  done
  entry="$usr/share/applications/$id.desktop"
  output="$(desktop-file-validate "$entry" 2>&1)" || true
  [ -z "$output" ] || fail "desktop-file-validate $id.desktop: $output"
  grep -qx "Icon=$id" "$entry" || fail "$id.desktop does not name its icon $id"
  grep -qx "StartupWMClass=$program" "$entry" || fail "$id.desktop lacks StartupWMClass=$program"
  metainfo="$usr/share/metainfo/$id.metainfo.xml"
  appstream_accepts validate "$metainfo"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$id.metainfo.xml does not launch $id.desktop"
  # Every version the package states is the same one.
  grep -q "<release version=\"$version\" date=\"" "$metainfo" ||
    fail "$id.metainfo.xml has no release $version"
  zcat "$usr/share/man/man1/$program.1.gz" | grep -q "^\.TH .* \"Corvelin $version\"" ||
    fail "$program(1) is not for Corvelin $version"
  # The manual page renders without a single warning, as lintian runs it.
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man1/$program.1.gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man $program: $warnings"
done
zcat "$usr/share/doc/corvelin/changelog.gz" | head -1 | grep -q "^corvelin ($version) " ||
  fail "the changelog's last entry is not $version"

# With the tree, appstreamcli also checks the metainfo against its desktop
# entries and icons.
appstream_accepts validate-tree "$scratch/root"

# The REUSE rules on the source tree: every file's licence is known.
bash "$source_dir/tests/package/reuse_lint.sh" || fail "the source tree does not keep the REUSE rules"

# The manual page and the README list the same mouse actions and keys.
readme_bindings() {
  awk '/^## Mouse and keys/ {on = 1; next} /^## / {on = 0} on && /^\| / && !/^\| (action|---) /' \
    "$source_dir/README.md" | cut -d'|' -f2 | sed 's/^ *//; s/ *$//; s/, /\n/g; s/ or /\n/g' | grep -v '^"' | sort
}
man_bindings() {
  zcat "$usr/share/man/man1/$1.1.gz" |
    awk '/^\.SH (MOUSE|KEYS)/ {on = 1; next} /^\.SH/ {on = 0} on && tag {print; tag = 0} on && /^\.TP/ {tag = 1}' |
    sed 's/^\.B[IR]* //; s/\\f[BIRP]//g; s/\\-/-/g; s/"//g' | sort
}
if ! difference="$(diff <(readme_bindings) <(man_bindings corvelin))"; then
  fail "README (<) and corvelin(1) (>) differ in their mouse actions and keys: $difference"
fi

# The icons of every desktop entry, at every size.
CORVELIN_INSTALLED_ROOT="$usr" "$installedicons" >/dev/null || fail "the installed icons are not right"

# The installed program starts, shows "Init", draws and closes cleanly.
# (Under the sanitizers, only the test and the program get their preload.)
LD_PRELOAD="${CORVELIN_SANITIZER_PRELOAD:-}" CORVELIN_PROGRAM="$usr/bin/corvelin" \
  "$realprogram" startsShowsInitDrawsAndCloses:missing

# Where the state file goes: started by the desktop entry's Exec line (the
# launcher, with XDG_STATE_HOME unset, empty, relative or set), or from a
# shell; each time from a working folder of its own with a scratch home.
# Escape in the viewer writes the state file. In the paths, HOME, WORK and
# RUN stand for the run's home, working folder and scratch folder.
exec_line="$(sed -n 's/^Exec=//p' "$usr/share/applications/invalid.corvelin.Corvelin.desktop")"
menu="$scratch/root${exec_line%% *}"
[ -x "$menu" ] || fail "the desktop entry's Exec line names no program of the package: $exec_line"
# Waits for the window with this title that the process made (any process
# when the pid is empty) and checks that its class is its desktop entry's
# StartupWMClass, which docks match. Prints the window's id.
window_of() {
  local pid="$1" title="$2" entry="$3" window class
  window="$(timeout 60 xdotool search --sync --onlyvisible ${pid:+--pid "$pid"} --name "^$title\$" | head -1)" ||
    fail "no window \"$title\" appeared"
  class="$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')"
  grep -qx "StartupWMClass=$class" "$entry" || fail "\"$title\" has the class '$class', which $(basename "$entry") does not name"
  echo "$window"
}

run=0
state_file_goes() {
  local how="$1" xdg_state_home="$2" expected="$3" command window pid watchdog status found
  run=$((run + 1))
  local folder="$scratch/run$run"
  local home="$folder/home" work="$folder/work"
  mkdir -p "$home" "$work"
  places() { local path="${1//HOME/$home}"; path="${path//WORK/$work}"; echo "${path//RUN/$folder}"; }
  xdg_state_home="$(places "$xdg_state_home")"
  expected="$(places "$expected")"
  [ "$how" = menu ] && command="$menu" || command="$usr/bin/corvelin"
  # Only where the state goes matters here: the real-program run above is
  # the one the sanitizers check for leaks.
  (
    cd "$work"
    export HOME="$home" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    if [ "$xdg_state_home" = unset ]; then unset XDG_STATE_HOME; else export XDG_STATE_HOME="$xdg_state_home"; fi
    exec "$command"
  ) &
  pid=$!
  started+=("$pid")
  window="$(window_of "$pid" "QGLViewer interface" "$usr/share/applications/invalid.corvelin.Corvelin.desktop")"
  # A click in the viewer gives it the keyboard; Escape saves and quits.
  xdotool mousemove --window "$window" 700 300 click 1
  sleep 0.5
  xdotool key Escape
  (sleep 20 && kill "$pid" 2>/dev/null) &
  watchdog=$!
  status=0
  wait "$pid" || status=$?
  kill "$watchdog" 2>/dev/null || true
  [ "$status" = 0 ] || fail "$how start: Escape did not end the program cleanly (status $status)"
  found="$(find "$folder" -name 'StateFile*.xml')"
  [ "$found" = "$expected/StateFile.xml" ] ||
    fail "$how start with XDG_STATE_HOME $xdg_state_home: state file at '${found:-nowhere}', expected in $expected"
}
state_file_goes menu unset HOME/.local/state/corvelin
state_file_goes menu "" HOME/.local/state/corvelin
state_file_goes menu relative/state HOME/.local/state/corvelin
state_file_goes menu RUN/xdg-state RUN/xdg-state/corvelin
state_file_goes shell unset WORK
# Corvelin Lab opens scene files from the file manager: the package ships
# the type's source only (dpkg's triggers build the caches), and once the
# caches are built for the unpacked tree the desktop knows a .corvelin file's
# type and offers the Lab's entry for it, which opens the file.
lab_entry="$usr/share/applications/invalid.corvelin.CorvelinLab.desktop"
grep -qx 'Exec=corvelin-lab %f' "$lab_entry" || fail "the Lab's entry does not pass it the file"
grep -qx 'MimeType=application/x-corvelin-scene;application/x-corvelin-exercises;' "$lab_entry" ||
  fail "the Lab's entry does not open scene files and exercises"
shipped="$(cd "$usr/share/mime" && find . -type f)"
[ "$shipped" = ./packages/corvelin.xml ] || fail "the package ships more than the type's source: $shipped"
# A desktop session has a UTF-8 locale: without one (a bare root shell), Qt
# labels the title's UTF-8 bytes in WM_NAME as Latin-1, and the search for
# the title's dash below finds no window.
desktop=(env HOME="$scratch/desktop-home" XDG_DATA_HOME="$scratch/desktop-home/share"
  XDG_CONFIG_HOME="$scratch/desktop-home/config" XDG_DATA_DIRS="$usr/share:/usr/share" PATH="$usr/bin:$PATH"
  LC_ALL=C.UTF-8
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
"${desktop[@]}" update-mime-database "$usr/share/mime"
"${desktop[@]}" update-desktop-database "$usr/share/applications"
scene="$scratch/lesson.corvelin"
cat >"$scene" <<'SCENE'
{"format": "corvelin-scene", "version": 1, "curve": "loop",
 "points": {"start": [0, 0.6, 0], "end": [0, 0, 0]},
 "parameterizations": {"uniform": {"enabled": true}, "easeIn": {"enabled": false, "exponent": 2},
   "easeOut": {"enabled": true, "exponent": 3}, "easeInOut": {"enabled": false},
   "constantSpeed": {"enabled": true}},
 "u": 0.25, "samples": 11, "playback": {"passSeconds": 4, "mode": "pingPong"}}
SCENE
type="$("${desktop[@]}" gio info -a standard::content-type "$scene")"
grep -q 'standard::content-type: application/x-corvelin-scene$' <<<"$type" || fail "gio sees the scene file as: $type"
handlers="$("${desktop[@]}" gio mime application/x-corvelin-scene)"
grep -q 'invalid\.corvelin\.CorvelinLab\.desktop' <<<"$handlers" || fail "gio offers no Lab for scene files: $handlers"
# A set of exercises is a type of its own, which the Lab opens too.
exercises="$scratch/week3.corvelin-exercises"
"${desktop[@]}" corvelin-lab --make-exercises "$exercises" --questions 2 --seed 3
type="$("${desktop[@]}" gio info -a standard::content-type "$exercises")"
grep -q 'standard::content-type: application/x-corvelin-exercises$' <<<"$type" || fail "gio sees the exercises as: $type"
handlers="$("${desktop[@]}" gio mime application/x-corvelin-exercises)"
grep -q 'invalid\.corvelin\.CorvelinLab\.desktop' <<<"$handlers" || fail "gio offers no Lab for exercises: $handlers"

# Opened as the file manager opens it, the Lab's title names the scene.
(cd "$scratch" && exec "${desktop[@]}" gio open "$scene")
window="$(window_of "" "lesson.corvelin — Corvelin Lab" "$lab_entry")"
lab="$(xdotool getwindowpid "$window")"
[ "$(readlink -f "/proc/$lab/exe")" = "$usr/bin/corvelin-lab" ] || fail "gio opened the scene with $(readlink -f "/proc/$lab/exe")"
kill "$lab"

echo "package test: $(basename "$deb") passes lintian, desktop-file-validate, appstreamcli and reuse; its programs start, and the classic one keeps its state where it should"
