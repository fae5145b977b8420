#!/bin/sh
# Autopilot pacing runs, four at a time (-j to change): every seed at every step, each on a fresh save.
#
#   tools/pace_runs.sh [-j JOBS] [-b build/release/tater] [-n SEEDS] [-f FIRST_SEED] [-t "1/60 1/30"] [-s SCENE] [-- RUN OPTIONS]
#
# -s N plays franchise N alone from an empty save (--scene N); without it each run plays the whole
# chain from the loading scene. Prints one line per run and franchise,
#   seed step franchise game_s longest_wait_s longest_wait_in_first_5_min_s
# ("incomplete" instead of the times when it did not complete), then the ranges per franchise.
set -eu
one_run_only=""
if [ "${1:-}" = "-R" ]; then
    one_run_only=1      # tater, scene, work and extra come from the caller
    shift
else
    tater=build/release/tater
    seeds=20
    first=1
    steps="1/60 1/30"
    scene=""
    jobs=4
fi
while [ -z "$one_run_only" ] && getopts j:b:n:f:t:s: opt; do
    case $opt in
        j) jobs=$OPTARG ;;
        b) tater=$OPTARG ;;
        n) seeds=$OPTARG ;;
        f) first=$OPTARG ;;
        t) steps=$OPTARG ;;
        s) scene=$OPTARG ;;
        *) exit 2 ;;
    esac
done
if [ -n "$one_run_only" ]; then
    RUN_SEED=$1 RUN_STEP=$2
else
    shift $((OPTIND - 1))
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export tater scene work
    export extra="$*"
fi

# One run: its summary lines "franchise N NAME: complete in MM:SS (S s), longest wait for a pad
# MM:SS (MM:SS in the first 5 minutes)..." or, for one franchise alone, the plain summary.
one_run() {
    seed=$1 step=$2
    dir=$(mktemp -d -p "$work")
    dt=$(echo "$step" | awk -F/ '{ printf "%.9f", (NF == 2 ? $1 / $2 : $1) }')
    where=""
    [ -n "$scene" ] && where="--scene $scene"
    # shellcheck disable=SC2086
    "$tater" --data-dir "$dir" run --bot --until-complete --quiet --seed "$seed" --step "$dt" $where $extra > "$dir/out" 2>&1 || true
    awk -v seed="$seed" -v step="$step" -v alone="$scene" '
        function secs(clock,   p) { split(clock, p, ":"); return p[1] * 60 + p[2] }
        function waits(line,   w, e) {
            w = line; sub(/.*longest wait for a pad /, "", w); e = w
            sub(/ .*/, "", w); sub(/^[^(]*\(/, "", e); sub(/ .*/, "", e)
            return secs(w) " " secs(e)
        }
        /^franchise [0-9]+ .*: complete in/ {
            t = $0; sub(/^[^(]*\(/, "", t); sub(/ s\).*/, "", t)
            printf "%s %s %s %.1f %s\n", seed, step, $2, t, waits($0); chain = 1; next
        }
        /^franchise [0-9]+ .*: not complete/ { printf "%s %s %s incomplete\n", seed, step, $2; chain = 1; next }
        /^franchise (complete|not complete)$/ { done = ($2 == "complete") }
        /^game time/ { t = $0; sub(/^[^(]*\(/, "", t); sub(/ s\).*/, "", t) }
        /longest wait for a pad/ && !chain {
            if (done) printf "%s %s %s %.1f %s\n", seed, step, alone, t, waits($0)
            else printf "%s %s %s incomplete\n", seed, step, alone
        }' "$dir/out"
}

if [ -n "$one_run_only" ]; then
    one_run "$RUN_SEED" "$RUN_STEP"
    exit 0
fi

for step in $steps; do
    seed=$first
    while [ "$seed" -lt $((first + seeds)) ]; do
        echo "$seed $step"
        seed=$((seed + 1))
    done
done | xargs -P "$jobs" -L 1 "$0" -R | sort -k3,3n -k2,2 -k1,1n > "$work/all" || true
cat "$work/all"
awk '$4 == "incomplete" { bad[$3]++; n[$3] += 0; next }
     { n[$3]++; if (!($3 in lo) || $4 < lo[$3]) lo[$3] = $4; if ($4 > hi[$3]) hi[$3] = $4
       if ($5 > w[$3]) w[$3] = $5; if ($6 > e[$3]) e[$3] = $6 }
     END { for (s in n) printf "franchise %s: %d complete, %d not, %.1f to %.1f min, longest wait %d s, in the first 5 min %d s\n",
                                s, n[s], bad[s] + 0, lo[s] / 60, hi[s] / 60, w[s], e[s] }' "$work/all" | sort
