"""Damages a real save in 30 ways and opens each copy.

    python3 tools/robustness/damaged_saves.py [--build release] [--seed 1] [--quick]

A save is made by the autopilot, then each variant (cut short, bytes flipped, pages zeroed or lost,
garbage appended, header fields changed, other programs' databases) is opened with `tater prefs
dump`. Each must be moved aside with a message, refused with a message, or load exactly as the
original did; a variant that loads with different values and says nothing fails. --quick runs a
handful. Exit 1 on any failure.
"""
import argparse
import os
import random
import shutil
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

PAGE = 4096


def cut(keep):
    return lambda b, r: b[:keep(len(b))]


def flip(offset):
    def apply(b, r):
        b = bytearray(b)
        at = offset(len(b), r) % len(b)
        b[at] ^= 0xFF
        return bytes(b)
    return apply


def flip_found(pattern, into):
    """A byte flipped `into` the first match of pattern: inside a saved key or value."""
    import re

    def apply(b, r):
        match = re.search(pattern, b)
        if not match:
            return flip(lambda n, r: r.randrange(100, n))(b, r)
        b = bytearray(b)
        b[match.start() + into] ^= 0x01
        return bytes(b)
    return apply


def zero_page(page):
    def apply(b, r):
        b = bytearray(b)
        start = page(len(b) // PAGE) * PAGE
        b[start:start + PAGE] = bytes(PAGE)
        return bytes(b)
    return apply


def foreign(sql):
    def make(path):
        os.remove(path)
        connection = sqlite3.connect(path)
        connection.executescript(sql)
        connection.close()
    return make


BYTE_VARIANTS = [
    ("empty file", cut(lambda n: 0)),
    ("one byte", cut(lambda n: 1)),
    ("header only", cut(lambda n: 100)),
    ("one byte short", cut(lambda n: n - 1)),
    ("half a page short", cut(lambda n: n - PAGE // 2)),
    ("last page lost", cut(lambda n: n - PAGE)),
    ("first page only", cut(lambda n: PAGE)),
    ("half the file", cut(lambda n: n // 2 // PAGE * PAGE)),
    ("garbage appended", lambda b, r: b + bytes(r.randrange(256) for _ in range(777))),
    ("a page appended", lambda b, r: b + bytes(PAGE)),
    ("magic broken", flip(lambda n, r: 3)),
    ("page size changed", flip(lambda n, r: 16)),
    ("page count raised", flip(lambda n, r: 28)),
    ("schema cookie changed", flip(lambda n, r: 40)),
    ("user version changed", flip(lambda n, r: 60)),
    ("text encoding changed", flip(lambda n, r: 56)),
    ("first page zeroed", zero_page(lambda pages: 0)),
    ("second page zeroed", zero_page(lambda pages: min(1, pages - 1))),
    ("last page zeroed", zero_page(lambda pages: pages - 1)),
    ("all zero", lambda b, r: bytes(len(b))),
    ("random bytes", lambda b, r: bytes(r.randrange(256) for _ in range(len(b)))),
    ("byte flipped in a key", flip_found(rb"TotalCustomer1", 2)),
    ("byte flipped in a text value", flip_found(rb"20\d\d-\d\d-\d\d \d\d:\d\d", 3)),
] + [(f"byte flipped in page data #{i}", flip(lambda n, r: r.randrange(100, n))) for i in range(2)]

FILE_VARIANTS = [
    ("another program's tables", foreign("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);")),
    ("our version, other columns", foreign("CREATE TABLE prefs(name TEXT); PRAGMA user_version = 1;")),
    ("our version, an extra column", foreign("CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value, extra); PRAGMA user_version = 1;")),
    ("a newer schema", foreign("CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value); PRAGMA user_version = 7;")),
    ("a directory in its place", None),
]


def make_save(binary, maker, seconds):
    save = common.autopilot_save(maker, seconds)
    _, entries, _ = common.dump(binary, save)
    if not entries:
        raise SystemExit("the autopilot left an empty save")
    return os.path.join(save, "prefs.sqlite"), entries


def check(binary, name, directory, original):
    empty = os.path.getsize(os.path.join(directory, "prefs.sqlite")) == 0
    code, entries, err = common.dump(binary, directory)
    aside = [f for f in os.listdir(directory) if ".corrupt-" in f]
    told = [line for line in err.splitlines() if line.startswith("prefs:")]
    if common.SANITIZER.search(err):
        return "FAIL", "sanitizer report"
    if code not in (0, 2):
        return "FAIL", f"exit {code}"
    if any("\n" in line for line in told) or (err.strip() and not told):
        return "FAIL", "a message that is not one prefs: line: " + err.strip()[:200]
    if aside and told:
        return "moved aside", told[0][:160]
    if code == 2 and told:
        return "refused", told[0][:160]
    if entries == original:
        return "loaded unchanged", ""
    if not entries and empty:
        return "empty file, empty save", "a file of no bytes holds nothing to lose"
    if told:
        return "reported", told[0][:160]
    changed = sorted(k for k in set(entries) | set(original) if entries.get(k) != original.get(k))
    return "FAIL", "loaded silently changed: " + ", ".join(changed[:6])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="release")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=20, help="wall seconds of autopilot play that make the save")
    parser.add_argument("--quick", action="store_true")
    options = parser.parse_args()
    binary = common.tater(options.build)
    rng = random.Random(options.seed)
    source, original = make_save(binary, common.fast_tater(options.build), options.seconds)
    whole = open(source, "rb").read()
    print(f"the save: {len(original)} keys in {len(whole) // PAGE} pages")
    variants = [(name, "bytes", change) for name, change in BYTE_VARIANTS] + [(name, "file", make) for name, make in FILE_VARIANTS]
    if options.quick:
        variants = [v for v in variants if v[0] in ("one byte", "one byte short", "last page lost", "our version, other columns",
                                                     "magic broken", "garbage appended")]
    failures = 0
    outcomes = {}
    for name, kind, change in variants:
        directory = common.fresh_dir("damaged")
        target = os.path.join(directory, "prefs.sqlite")
        if kind == "bytes":
            with open(target, "wb") as out:
                out.write(change(whole, rng))
        elif change is None:
            os.mkdir(target)
        else:
            shutil.copy(source, target)
            change(target)
        outcome, detail = check(binary, name, directory, original) if kind == "bytes" or change is not None else \
            check_directory(binary, directory)
        outcomes[outcome] = outcomes.get(outcome, 0) + 1
        failures += outcome == "FAIL"
        print(f"{name:34s} {outcome:22s} {detail}")
        shutil.rmtree(directory, ignore_errors=True)
    print(f"{len(variants)} variants: " + ", ".join(f"{n} {o}" for o, n in sorted(outcomes.items())))
    sys.exit(1 if failures else 0)


def check_directory(binary, directory):
    code, _, err = common.dump(binary, directory)
    if code == 2 and err.startswith("prefs:"):
        return "refused", err.strip().splitlines()[0][:160]
    return "FAIL", f"exit {code}: {err.strip()[:160]}"


if __name__ == "__main__":
    main()
