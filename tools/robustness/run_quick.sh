#!/bin/sh
# The short campaign: a few kills, the main damaged-save variants, hostile values all at once, a few mutations.
set -e
here=$(dirname "$0")
build=${1:-ci}
python3 "$here/kill_restarts.py" --restarts 5 --max-wait 1.5 --build "$build"
python3 "$here/damaged_saves.py" --quick --seconds 8 --build "$build"
python3 "$here/hostile_values.py" --quick --setup-seconds 8 --seconds 5 --build "$build"
python3 "$here/mutate_data.py" --mutations 12 --play-seconds 1 --build "$build"
