#!/bin/sh
# The short campaign, a minute or two under the sanitizers: a few kills within the first franchise, the
# main damaged-save variants, hostile values all at once, a few mutated data files.
#     tools/robustness/run_quick.sh [kill_restarts|damaged_saves|hostile_values|mutate_data]
# With a name it runs that one only. The game is build/$BUILD/tater (ci by default) or $TATER_BINARY.
set -e
here=$(dirname "$0")
build=${BUILD:-ci}
only=${1:-all}

campaign() {
    name=$1
    shift
    if [ "$only" = all ] || [ "$only" = "$name" ]; then
        "${PYTHON:-python3}" "$here/$name.py" --build "$build" "$@"
    fi
}

campaign kill_restarts --restarts 5 --max-wait 1.5 --franchise 1
campaign damaged_saves --quick --seconds 8
campaign hostile_values --quick --setup-seconds 8 --seconds 5
campaign mutate_data --mutations 12 --play-seconds 1 --jobs 2
