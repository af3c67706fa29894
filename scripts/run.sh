#!/usr/bin/env bash
# Starts the suite: set-up (Debian packages), a build of the programs and
# what they need to run (not the tests and benchmarks, which scripts/test.sh
# builds), a data folder on first use, then Menu, the launcher, over the menu
# files beside the programs (MENU.DAT and MENU.SMN list every program of the
# suite).
#
# The build folder is build/ (BUILD_DIR to use another; JOBS for the number
# of build jobs). The programs' folder is $BUILD_DIR/programs: it holds
# "ZidideV5.INI" (section FILE, key FOLDER names the data folder) and the
# per-computer folder "Data2".
#
# First start: when no data folder is registered yet, the folder "Data"
# beside the program is registered with Curmond's own register command
# (curmond_register runs the same code without a window: the factory
# management file, the 256 groups and "Data2"; own slip numbers run from 1),
# so that every program of the suite finds a ready data folder. Register
# another folder in Curmond's main window at any time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Absolute, so that the data folder registered below is one too.
build="$(realpath -m "${BUILD_DIR:-$root/build}")"
jobs="${JOBS:-$(nproc)}"

bash "$root/scripts/setup.sh" "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target zidide_programs

program="$build/programs"
if [ ! -f "$program/ZidideV5.INI" ]; then
  echo "run: registering the data folder $program/Data"
  "$build/apps/curmond/curmond_register" "$program" "$program/Data"
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display; start this from a desktop session (or set DISPLAY)" >&2
  exit 1
fi
# Arguments go to Menu: "scripts/run.sh 2" starts with the menu MENU2.
exec "$program/menu" "$@"
