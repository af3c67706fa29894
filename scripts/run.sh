#!/usr/bin/env bash
# Starts the suite: set-up, build, a data folder on first use, then Curmond.
# The build folder is build/ (BUILD_DIR to use another). On the first start,
# when no data folder is registered, the folder "Data" beside the program is
# registered and filled with the factory settings, as Curmond's register
# command does; register another folder in Curmond itself at any time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh" "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target curmond curmond_register

program="$build/apps/curmond"
if [ ! -f "$program/ZidideV5.INI" ]; then
  echo "run: registering the data folder $program/Data"
  "$program/curmond_register" "$program" "$program/Data"
fi
exec "$program/curmond" "$@"
