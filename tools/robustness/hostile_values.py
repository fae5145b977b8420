"""Sets every saved key the game reads to hostile values and plays on.

    python3 tools/robustness/hostile_values.py [--build ci] [--seconds 20] [--per-key] [--quick]

The keys are those of a save the autopilot made (so every station, pad, upgrade and reward the
first franchise writes), plus the keys the game reads before it ever writes them. For each value
(negative, 0, 2^31 - 1, -2^31, a huge float, NaN and a string) the save is rewritten with every key
set to it (--per-key: one key at a time) and the saved game runs on by itself from the loading scene. A run must end by
itself, print no sanitizer report and stay within twice the memory of a run on the untouched save.
Use the ci build for the sanitizers. Exit 1 on any failure.
"""
import argparse
import os
import shutil
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

# Keys read before anything writes them (first-time markers, settings, rewards, the last franchise).
READ_FIRST = ["FirstTimeEnter", "TotalCustomer1", "TutorialProgress1", "MoneyAreaCountHarborFries", "LastSceneIndex",
              "Session_Count", "SoundOn", "VibrationOn", "TicketCount1", "TotalCapacityAmount", "Money"]

INT, FLOAT, TEXT = 1, 2, 3
VALUES = [
    ("negative", INT, -5),
    ("zero", INT, 0),
    ("largest int", INT, 2**31 - 1),
    ("smallest int", INT, -2**31),
    ("huge float", FLOAT, 3.0e38),
    ("NaN", FLOAT, float("nan")),
    ("string", TEXT, "not a number"),
]


def rewrite(save_dir, keys, kind, value):
    connection = sqlite3.connect(os.path.join(save_dir, "prefs.sqlite"))
    connection.executemany("INSERT INTO prefs(key, type, value) VALUES(?, ?, ?) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           [(key, kind, value) for key in keys])
    connection.commit()
    connection.close()


# The saved game plays on by itself (stations, customers, workers) from the loading scene.
def play(binary, data, seconds):
    return common.run(binary, data, ["run", "--seconds", str(seconds)], timeout=max(120, seconds * 30))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="ci")
    parser.add_argument("--seconds", type=float, default=20, help="game seconds of each run")
    parser.add_argument("--setup-seconds", type=float, default=20, help="wall seconds of autopilot play that make the save")
    parser.add_argument("--per-key", action="store_true")
    parser.add_argument("--quick", action="store_true", help="every key at once, three values")
    options = parser.parse_args()
    binary = common.tater(options.build)
    release = common.tater("release") if os.path.exists(os.path.join(common.REPO, "build/release/tater")) else binary

    base = common.autopilot_save(release, options.setup_seconds)
    _, entries, _ = common.dump(binary, base)
    keys = sorted(set(entries) | set(READ_FIRST))

    def copy():
        data = os.path.join(common.fresh_dir("hostile"), "save")
        shutil.copytree(base, data, ignore=shutil.ignore_patterns("analytics.jsonl"))
        return data

    normal = copy()
    code, _, err, normal_rss = play(binary, normal, options.seconds)
    if code != 0 or common.SANITIZER.search(err):
        raise SystemExit(f"the untouched save does not play cleanly ({code}): {err[-400:]}")
    print(f"{len(keys)} keys; untouched save: {normal_rss // 1024} MiB")

    values = VALUES if not options.quick else [VALUES[2], VALUES[5], VALUES[6]]
    groups = [[key] for key in keys] if options.per_key else [keys]
    failures = runs = 0
    worst = 0
    for name, kind, value in values:
        for group in groups:
            data = copy()
            rewrite(data, group, kind, value)
            code, _, err, rss = play(binary, data, options.seconds)
            runs += 1
            worst = max(worst, rss)
            problems = []
            if code == "timeout":
                problems.append("hang")
            elif code != 0:
                problems.append(f"exit {code}")
            if common.SANITIZER.search(err):
                problems.append("sanitizer: " + common.SANITIZER.search(err).group(0) + " " +
                                next((l for l in err.splitlines() if "runtime error" in l or "ERROR:" in l), "")[:200])
            if rss > 2 * normal_rss:
                problems.append(f"memory {rss // 1024} MiB, twice the untouched {normal_rss // 1024} MiB")
            failures += bool(problems)
            label = name if len(group) > 1 else f"{name} {group[0]}"
            if problems or not options.per_key:
                print(f"{label:40s} {rss // 1024:5d} MiB  " + ("ok" if not problems else "FAIL: " + "; ".join(problems)))
            shutil.rmtree(os.path.dirname(data), ignore_errors=True)
    print(f"{runs} runs, {failures} failures, peak {worst // 1024} MiB against {normal_rss // 1024} MiB untouched")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
