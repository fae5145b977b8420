"""Kills the autopilot with SIGKILL at random moments and checks every restart.

    python3 tools/robustness/kill_restarts.py [--restarts 100] [--seed 1] [--build release]

After each kill the save must open without being moved aside, and nothing a previous restart saw
committed may be lost: a completed pad stays completed, a franchise completion stays, the counts
of completed pads never fall. Prints one line per restart and a summary; exit 1 on any failure.
"""
import argparse
import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402


def franchise_names():
    """The completion keys: each franchise scene's CurrentSceneName."""
    import glob
    import json
    root = os.environ.get("TATER_DATA_ROOT") or os.path.join(common.REPO, "data")
    names = set()
    for path in glob.glob(os.path.join(root, "scenes", "*.json")):
        def walk(objects):
            for o in objects:
                if o.get("prefab") == "IdleLevelDataManager":
                    names.add(o.get("params", {}).get("CurrentSceneName", ""))
                walk(o.get("children", []))
        walk(json.load(open(path)).get("objects", []))
    names.discard("")
    return names


def kept_facts(entries, franchises):
    """The saved facts that may only grow: completed pads and franchise completions (value 1)."""
    facts = set()
    for key, (kind, value) in entries.items():
        if kind != "int" or value != "1":
            continue
        is_pad = any(key.startswith(pad) and key[len(pad):].isdigit() for pad in common.PAD_KEYS)   # pad + build index
        if is_pad or key in franchises:
            facts.add(key)
    return facts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--restarts", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--build", default="release")
    parser.add_argument("--max-wait", type=float, default=3.0, help="longest run before a kill, in wall seconds")
    options = parser.parse_args()
    binary = common.tater(options.build)
    rng = random.Random(options.seed)
    data = common.fresh_dir("kill")
    save = data   # with --data-dir the autopilot plays in that folder
    seen = set()
    franchises = franchise_names()
    failures = loads = completed_runs = 0
    for restart in range(1, options.restarts + 1):
        process = subprocess.Popen([binary, "--data-dir", data, "run", "--bot", "--until-complete", "--seed", str(options.seed)],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(rng.uniform(0.05, options.max_wait))
        if process.poll() is None:
            process.send_signal(signal.SIGKILL)
        else:
            completed_runs += 1
        _, err = process.communicate()
        err = err.decode(errors="replace")
        code, entries, dump_err = common.dump(binary, save)
        problems = []
        if code != 0:
            problems.append(f"prefs dump exit {code}")
        if "moved aside" in dump_err or "moved aside" in err:
            problems.append("the save was moved aside")
        if common.SANITIZER.search(err):
            problems.append("sanitizer report")
        now = kept_facts(entries, franchises)
        lost = seen - now
        if lost:
            problems.append("lost " + ", ".join(sorted(lost)))
        seen |= now
        loads += code == 0
        failures += bool(problems)
        print(f"restart {restart:3d}: {len(entries):3d} keys, {len(now):2d} completions kept"
              + ("" if not problems else "  FAIL: " + "; ".join(problems)))
    done = sorted(seen & franchises)
    print(f"{loads}/{options.restarts} loads, {failures} failures, {len(seen)} completions seen "
          f"(franchises complete: {', '.join(done) or 'none'}), "
          f"{completed_runs} runs ended before their kill; save in {data}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
