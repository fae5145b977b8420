"""Sets every saved key the game reads to hostile values and plays on.

    python3 tools/robustness/hostile_values.py [--build ci] [--seconds 20] [--per-key] [--quick]

The keys are those of a save the autopilot made (so every station, pad, upgrade and reward the
first franchise writes), plus the keys the game reads before it ever writes them. For each value
(negative, 0, 2^31 - 1, -2^31, a huge float, NaN and a string) the save is rewritten with every key
set to it (--per-key: one key at a time) and the saved game runs on by itself from the loading scene
(--bot: the autopilot plays on). A run must end by
itself, print no sanitizer report and stay within twice the memory of a run on the untouched save
(the larger of it as it is and with every pad done, since values that mark pads done build the
whole franchise).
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


# Where a key is read: the later franchises prefix their keys, pads and per-franchise counts end in the
# build index; the rest is Harbor Fries' or the loading scene's, both of which a run from the loading
# scene reads once the save names Harbor Fries as the franchise to open.
FRANCHISE_PREFIXES = [("Pier", 2), ("SaltyPier", 2), ("Lighthouse", 3)]
INDEXED = ["TotalCustomer", "TicketCount", "HireWorkerLevel"] + common.PAD_KEYS


def scene_of(key):
    for prefix, scene in FRANCHISE_PREFIXES:
        if key.startswith(prefix):
            return scene
    if "Cost" in key and key[-1].isdigit() and key[-1] != "1":
        return int(key[-1])
    for prefix in INDEXED:
        rest = key[len(prefix):]
        if key.startswith(prefix) and rest.isdigit() and rest != "1":
            return int(rest[-1]) if prefix in common.PAD_KEYS else int(rest)
    return 0


def rewrite(save_dir, keys, kind, value):
    connection = sqlite3.connect(os.path.join(save_dir, "prefs.sqlite"))
    connection.executemany("INSERT INTO prefs(key, type, value) VALUES(?, ?, ?) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           [(key, kind, value) for key in keys])
    connection.commit()
    connection.close()


# The saved game plays on by itself (stations, customers, workers) from the loading scene.
def play(binary, data, seconds, bot=False, scene=0, extra=()):
    args = ["run", "--seconds", str(seconds)] + (["--bot", "--quiet"] if bot else []) + list(extra)
    args += ["--scene", str(scene)] if scene else []
    return common.run(binary, data, args, timeout=max(120, seconds * 30))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="ci")
    parser.add_argument("--seconds", type=float, default=20, help="game seconds of each run")
    parser.add_argument("--setup-seconds", type=float, default=20, help="wall seconds of autopilot play that make the save")
    parser.add_argument("--per-key", action="store_true")
    parser.add_argument("--quick", action="store_true", help="every key at once, three values")
    parser.add_argument("--bot", action="store_true", help="the autopilot plays on the hostile save")
    parser.add_argument("--values", help="only these values, by their first word (largest,negative,NaN,...)")
    parser.add_argument("--jobs", type=int, default=1, help="runs at a time (at most 4)")
    parser.add_argument("--scenes", default="0", help="where each run starts: 0 the loading scene (which opens "
                        "Harbor Fries), N that franchise; comma-separated, each case runs in each; 'auto' with "
                        "--per-key: where the key is read")
    options = parser.parse_args()
    binary = common.tater(options.build)
    base = common.autopilot_save(common.fast_tater(options.build), options.setup_seconds)
    _, entries, _ = common.dump(binary, base)
    keys = sorted(set(entries) | set(READ_FIRST))

    rewrite(base, ["LastSceneIndex"], INT, 1)

    def copy():
        data = os.path.join(common.fresh_dir("hostile"), "save")
        shutil.copytree(base, data, ignore=shutil.ignore_patterns("analytics.jsonl"))
        return data

    automatic = options.scenes == "auto"
    scenes = [0, 2, 3] if automatic else [int(scene) for scene in options.scenes.split(",")]
    normal_rss = {}
    # Normal is the larger of the untouched save and the untouched save with every pad done: a value
    # that marks the pads done builds the whole franchise, which takes more memory than its opening.
    for scene in scenes:
        for extra in ([], ["--unlock-all"]):
            normal = copy()
            code, _, err, rss = play(binary, normal, options.seconds, options.bot, scene, extra)
            if code != 0 or common.SANITIZER.search(err):
                raise SystemExit(f"the untouched save does not play cleanly ({code}): {err[-400:]}")
            normal_rss[scene] = max(normal_rss.get(scene, 0), rss)
            shutil.rmtree(os.path.dirname(normal), ignore_errors=True)
    print(f"{len(keys)} keys; untouched save: " +
          ", ".join(f"scene {scene} {rss // 1024} MiB" for scene, rss in normal_rss.items()))

    values = VALUES if not options.quick else [VALUES[2], VALUES[5], VALUES[6]]
    if options.values:
        values = [v for v in VALUES if v[0].split()[0] in options.values.split(",")]
    groups = [[key] for key in keys] if options.per_key else [keys]
    cases = [(name, kind, value, group, scene) for name, kind, value in values for group in groups
             for scene in ([scene_of(group[0])] if automatic and len(group) == 1 else scenes)]

    def check(case):
        name, kind, value, group, scene = case
        data = copy()
        rewrite(data, group, kind, value)
        code, _, err, rss = play(binary, data, options.seconds, options.bot, scene)
        shutil.rmtree(os.path.dirname(data), ignore_errors=True)
        problems = []
        if code == "timeout":
            problems.append("hang")
        elif code != 0:
            problems.append(f"exit {code}: " + " | ".join(err.strip().splitlines()[-3:])[:300])
        if common.sanitizer_report(err):
            problems.append("sanitizer: " + common.sanitizer_report(err))
        if rss > 2 * normal_rss[scene]:
            problems.append(f"memory {rss // 1024} MiB, twice the untouched {normal_rss[scene] // 1024} MiB")
        label = (name if len(group) > 1 else f"{name} {group[0]}") + (f" (scene {scene})" if scene else "")
        return label, rss, problems

    failures = runs = worst = 0
    for label, rss, problems in common.parallel(cases, check, options.jobs):
        runs += 1
        worst = max(worst, rss)
        failures += bool(problems)
        if problems or not options.per_key:
            print(f"{label:40s} {rss // 1024:5d} MiB  " + ("ok" if not problems else "FAIL: " + "; ".join(problems)),
                  flush=True)
    print(f"{runs} runs, {failures} failures, peak {worst // 1024} MiB against "
          f"{max(normal_rss.values()) // 1024} MiB untouched")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
