"""Kills the autopilot with SIGKILL at random moments of the whole chain and checks every restart.

    python3 tools/robustness/kill_restarts.py [--restarts 100] [--seed 1] [--build release] [--max-wait auto]
                                              [--franchise N]

First one run plays the chain uninterrupted in a folder of its own, to time it. Then the autopilot
plays the chain again in a fresh folder and is killed at a random moment, --restarts times; the
kill moments are spread so that the restarts together cover the chain (--max-wait auto), and the
chain is finished without a kill afterwards if the restarts left it unfinished.

After each kill the save must open without being moved aside, and nothing a previous restart saw
committed may be lost: a completed pad stays completed, a franchise completion stays, and the
counts that only grow (franchise levels, customers served, upgrade levels, tutorial progress)
never fall. At the end every franchise must be complete. Prints one line per restart and a
summary; exit 1 on any failure.
"""
import argparse
import glob
import json
import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

# Saved counts that play only raises.
GROWING_PREFIXES = ("TotalCustomer", "TutorialProgress")
GROWING_SUFFIXES = ("Level",)


def franchise_names(last=None):
    """The completion keys: each franchise scene's CurrentSceneName, up to build index `last`."""
    root = os.environ.get("TATER_DATA_ROOT") or os.path.join(common.REPO, "data")
    names = set()

    def walk(objects):
        for o in objects:
            if o.get("prefab") == "IdleLevelDataManager":
                names.add(o.get("params", {}).get("CurrentSceneName", ""))
            walk(o.get("children", []))

    for path in glob.glob(os.path.join(root, "scenes", "*.json")):
        index = os.path.basename(path).split("_")[0]
        if last is not None and index.isdigit() and int(index) > last:
            continue
        with open(path, encoding="utf-8") as file:
            walk(json.load(file).get("objects", []))
    names.discard("")
    return names


def kept_facts(entries, franchises):
    """The saved facts that may only be added: completed pads and franchise completions (value 1)."""
    facts = set()
    for key, (kind, value) in entries.items():
        if kind != "int" or value != "1":
            continue
        is_pad = any(key.startswith(pad) and key[len(pad):].isdigit() for pad in common.PAD_KEYS)   # pad + build index
        if is_pad or key in franchises:
            facts.add(key)
    return facts


def growing_counts(entries):
    return {key: int(value) for key, (kind, value) in entries.items()
            if kind == "int" and (key.startswith(GROWING_PREFIXES) or key.endswith(GROWING_SUFFIXES))}


def autopilot(binary, data, seed, franchise=None):
    command = [binary, "--data-dir", data, "run", "--bot", "--until-complete", "--quiet", "--seed", str(seed)]
    command += ["--franchise", str(franchise)] if franchise else []
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def time_the_chain(binary, seed, franchise):
    """Wall seconds of one uninterrupted chain, and of a start that ends at once (a complete save)."""
    data = common.fresh_dir("kill-timing")
    started = time.monotonic()
    process = autopilot(binary, data, seed, franchise)
    _, err = process.communicate()
    chain = time.monotonic() - started
    if process.returncode != 0:
        raise SystemExit(f"the uninterrupted chain did not complete (exit {process.returncode}): {err.decode()[-400:]}")
    started = time.monotonic()
    autopilot(binary, data, seed, franchise).communicate()
    return chain, time.monotonic() - started


class Restarts:
    def __init__(self, binary, franchises):
        self.binary = binary
        self.franchises = franchises
        self.seen = set()
        self.counts = {}
        self.first_seen = {}

    def check(self, restart, data, err):
        """The problems after a run ended or was killed; records what it saw."""
        code, entries, dump_err = common.dump(self.binary, data)
        problems = []
        if code != 0:
            problems.append(f"prefs dump exit {code}")
        if "moved aside" in dump_err or "moved aside" in err or glob.glob(os.path.join(data, "*.corrupt-*")):
            problems.append("the save was moved aside")
        if common.sanitizer_report(err):
            problems.append("sanitizer: " + common.sanitizer_report(err))
        now = kept_facts(entries, self.franchises)
        lost = self.seen - now
        if lost:
            problems.append("lost " + ", ".join(sorted(lost)))
        counts = growing_counts(entries)
        fallen = sorted(f"{key} {was} -> {counts.get(key)}" for key, was in self.counts.items()
                        if counts.get(key, 0) < was)
        if fallen:
            problems.append("fell: " + ", ".join(fallen[:6]))
        for key in now & self.franchises - self.seen:
            self.first_seen[key] = restart
        self.seen |= now
        for key, value in counts.items():
            self.counts[key] = max(value, self.counts.get(key, value))
        return code == 0, len(entries), len(now), problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--restarts", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--build", default="release")
    parser.add_argument("--max-wait", default="auto",
                        help="longest run before a kill, in wall seconds; auto: the restarts together cover the chain")
    parser.add_argument("--franchise", type=int, help="the chain ends with this franchise (build index)")
    options = parser.parse_args()
    binary = common.tater(options.build)
    rng = random.Random(options.seed)
    franchises = franchise_names(options.franchise)
    if options.max_wait == "auto":
        chain, start = time_the_chain(binary, options.seed, options.franchise)
        max_wait = start + 2 * chain / options.restarts
        print(f"the uninterrupted chain takes {chain:.1f} s, a start {start:.2f} s: kills within {max_wait:.2f} s")
    else:
        max_wait = float(options.max_wait)
    data = common.fresh_dir("kill")
    restarts = Restarts(binary, franchises)
    failures = loads = ended = 0
    for restart in range(1, options.restarts + 1):
        process = autopilot(binary, data, options.seed, options.franchise)
        time.sleep(rng.uniform(0.05, max_wait))
        if process.poll() is None:
            process.send_signal(signal.SIGKILL)
        else:
            ended += 1
        _, err = process.communicate()
        loaded, keys, kept, problems = restarts.check(restart, data, err.decode(errors="replace"))
        loads += loaded
        failures += bool(problems)
        print(f"restart {restart:3d}: {keys:3d} keys, {kept:2d} completions kept"
              + ("" if not problems else "  FAIL: " + "; ".join(problems)), flush=True)
    process = autopilot(binary, data, options.seed, options.franchise)
    _, err = process.communicate()
    _, _, _, problems = restarts.check(options.restarts + 1, data, err.decode(errors="replace"))
    missing = franchises - restarts.seen
    if process.returncode != 0 or missing:
        problems.append(f"the chain did not complete after the restarts (exit {process.returncode}, "
                        f"incomplete: {', '.join(sorted(missing)) or 'none'})")
    failures += bool(problems)
    print("the chain finished without a kill" + ("" if not problems else "  FAIL: " + "; ".join(problems)))
    completions = ", ".join(f"{name} at restart {restarts.first_seen[name]}" for name in sorted(restarts.first_seen))
    print(f"{loads}/{options.restarts} loads, {failures} failures, {len(restarts.seen)} completions seen "
          f"(franchises complete: {completions or 'none'}), {ended} runs ended before their kill")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
