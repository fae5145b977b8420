"""Mutates the game's data files and runs check-data (and, when it passes, the game) on each.

    python3 tools/robustness/mutate_data.py [--mutations 400] [--seed 1] [--build ci] [--play-seconds 3]

Each mutation copies data/, changes one file (a key removed, a value of another type, a number made
negative or huge, an object dropped or doubled, an id repeated, text cut, nesting made deep, the
file emptied or removed) and runs `tater check-data`. It must not crash or print a sanitizer
report, and every line it prints must read "file: /pointer: message". When check-data passes, the
game itself runs a few seconds from the loading scene and must not crash either: what check-data
lets through, play must survive. Model files (data/models) are read by the window, not by the
headless run: check-data checks them and then reads them with the window's own model reader, so a
mutated model meets both. Exit 1 on any failure.
"""
import argparse
import copy
import json
import os
import random
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402


def paths(value, at=()):
    yield at, value
    if isinstance(value, dict):
        for key, item in value.items():
            yield from paths(item, at + (key,))
    elif isinstance(value, list):
        for index, item in enumerate(value):
            yield from paths(item, at + (index,))


def get(document, at):
    for step in at:
        document = document[step]
    return document


def put(document, at, value):
    get(document, at[:-1])[at[-1]] = value


def mutate_json(document, rng):
    """One change somewhere in the document; returns its description."""
    places = [p for p, _ in paths(document) if p]
    if not places:
        return "nothing to change"
    at = rng.choice(places)
    value = get(document, at)
    parent = get(document, at[:-1])
    choice = rng.randrange(9)
    if choice == 0 and isinstance(parent, dict):
        del parent[at[-1]]
        return f"removed {at}"
    if choice == 1 and isinstance(parent, list):
        parent.pop(at[-1])
        return f"dropped {at}"
    if choice == 2 and isinstance(parent, list):
        parent.insert(at[-1], copy.deepcopy(value))
        return f"doubled {at}"
    if choice == 3:
        replacement = rng.choice([None, True, "text", 7, -7, 2**31, -2**31 - 1, 1e308, [], {}, [1, 2], {"x": 1}])
        put(document, at, replacement)
        return f"{at} = {replacement!r}"
    if choice == 4 and isinstance(value, (int, float)) and not isinstance(value, bool):
        replacement = rng.choice([-value - 1, value * 1000000, 0, -1, 2**31 - 1, 2**63, 1e39])
        put(document, at, replacement)
        return f"{at} = {replacement!r}"
    if choice == 5 and isinstance(value, str):
        replacement = rng.choice(["", value[: len(value) // 2], value + "x", "@" + value, "../" + value, "\u00e9\u4e2d"])
        put(document, at, replacement)
        return f"{at} = {replacement!r}"
    if choice == 6:
        deep = 0
        for _ in range(rng.choice([70, 1000, 10000])):
            deep = [deep]
        put(document, at, deep)
        return f"{at} nested deep"
    if choice == 7 and isinstance(value, dict) and "id" in value:
        ids = [v["id"] for _, v in paths(document) if isinstance(v, dict) and isinstance(v.get("id"), str)]
        value["id"] = rng.choice(ids)
        return f"{at} takes another id"
    if choice == 8 and isinstance(value, str) and value.startswith("@"):
        put(document, at, "@nowhere")
        return f"{at} refers to nothing"
    put(document, at, rng.choice([None, "text", -1]))
    return f"{at} replaced"


def mutate(root, rng):
    files = sorted(os.path.join(d, f) for d, _, fs in os.walk(root) for f in fs if f.endswith(".json"))
    target = rng.choice(files)
    name = os.path.relpath(target, root)
    roll = rng.random()
    if roll < 0.04:
        os.remove(target)
        return f"{name}: removed"
    text = open(target, encoding="utf-8").read()
    if roll < 0.10:
        open(target, "w", encoding="utf-8").write(text[: rng.randrange(len(text))])
        return f"{name}: cut short"
    if roll < 0.12:
        open(target, "w").write("")
        return f"{name}: emptied"
    document = json.loads(text)
    what = mutate_json(document, rng)
    open(target, "w", encoding="utf-8").write(json.dumps(document))
    return f"{name}: {what}"[:200]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mutations", type=int, default=400)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--build", default="ci")
    parser.add_argument("--play-seconds", type=float, default=3)
    parser.add_argument("--jobs", type=int, default=1, help="mutations at a time (at most 4)")
    parser.add_argument("--verbose", action="store_true", help="a line for every mutation, not only the failures")
    options = parser.parse_args()
    sys.setrecursionlimit(50000)
    binary = common.tater(options.build)
    source = os.path.join(common.REPO, "data")

    def check(index):
        rng = random.Random(f"{options.seed}:{index}")   # each mutation its own, whatever runs beside it
        work = common.fresh_dir("mutated")
        root = os.path.join(work, "data")
        shutil.copytree(source, root)
        what = mutate(root, rng)
        save = os.path.join(work, "save")
        code, out, err, _ = common.run(binary, save, ["check-data"], timeout=300, data_root=root)
        problems = []
        lines = [line for line in err.splitlines() if line.strip()]
        if common.sanitizer_report(err):
            problems.append("check-data: sanitizer: " + common.sanitizer_report(err))
        if code not in (0, 2):
            problems.append(f"check-data exit {code}")
        bad = [line for line in lines if not common.PROBLEM_LINE.match(line)]
        if bad:
            problems.append("not file: /pointer: message: " + bad[0][:160])
        outcome = "reported" if code == 2 else "passed" if code == 0 else "failed"
        if code == 0:
            code, _, err, _ = common.run(binary, save, ["run", "--seconds", str(options.play_seconds)], timeout=300,
                                         data_root=root)
            if common.sanitizer_report(err):
                problems.append("play after a passing check: sanitizer: " + common.sanitizer_report(err))
            elif code != 0:
                problems.append(f"play after a passing check: exit {code}: {err.strip()[-200:]}")
        shutil.rmtree(work, ignore_errors=True)
        return index, what, outcome, problems

    failures = reported = played = 0
    by_folder = {}
    for index, what, outcome, problems in common.parallel(range(1, options.mutations + 1), check, options.jobs):
        reported += outcome == "reported"
        played += outcome == "passed"
        failures += bool(problems)
        folder = by_folder.setdefault(what.split("/")[0], [0, 0])
        folder[0] += 1
        folder[1] += outcome == "reported"
        if problems:
            print(f"mutation {index:3d} {what}\n    FAIL: " + "; ".join(problems), flush=True)
        elif options.verbose:
            print(f"mutation {index:3d} {outcome:8s} {what}", flush=True)
    print(f"{options.mutations} mutations: {reported} reported by check-data, {played} passed it and were played, "
          f"{failures} failures")
    print("by folder (mutated, reported): " + ", ".join(f"{name} {n} {r}" for name, (n, r) in sorted(by_folder.items())))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
