"""Damages a real save in 50 ways and opens each copy.

    python3 tools/robustness/damaged_saves.py [--build release] [--seed 1] [--quick]

A save is made by the autopilot, then each variant (cut short, bytes flipped, pages zeroed or lost,
garbage appended, header fields changed, other programs' databases; the write-ahead log and its
index that a kill leaves, cut, flipped, emptied, deleted or taken from another database) is opened
with `tater prefs dump`. Each must be moved aside with a message, refused with a message, or load exactly as the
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


COMPANIONS = ("", "-wal", "-shm")


def killed_image(save):
    """The save's file, write-ahead log and log index as the kill left them (None: not there)."""
    image = {}
    for suffix in COMPANIONS:
        path = os.path.join(save, "prefs.sqlite" + suffix)
        image[suffix] = open(path, "rb").read() if os.path.isfile(path) else None
    return image


def make_save(binary, maker, seconds, seed=1):
    save = common.autopilot_save(maker, seconds, seed)
    image = killed_image(save)
    _, entries, _ = common.dump(binary, save)
    if not entries:
        raise SystemExit("the autopilot left an empty save")
    return os.path.join(save, "prefs.sqlite"), entries, image


def program_log():
    """The write-ahead log another program's database left when it was killed."""
    import subprocess
    directory = common.fresh_dir("program")
    path = os.path.join(directory, "other.db")
    subprocess.run([sys.executable, "-c",
                    "import os, sqlite3, sys\n"
                    "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                    "c.execute('PRAGMA journal_mode=WAL')\n"
                    "c.execute('CREATE TABLE scores(name TEXT, points INTEGER)')\n"
                    "for i in range(200): c.execute('INSERT INTO scores VALUES(?, ?)', ('p%d' % i, i))\n"
                    "os._exit(0)\n", path], check=True)
    log = open(path + "-wal", "rb").read()
    shutil.rmtree(directory, ignore_errors=True)
    return log


def with_parts(**changes):
    def apply(image, other, rng):
        image = dict(image)
        for name, change in changes.items():
            suffix = {"file": "", "log": "-wal", "index": "-shm"}[name]
            image[suffix] = change(image[suffix], other, rng)
        return image
    return apply


def flip_at(at):
    def apply(b, other, rng):
        b = bytearray(b)
        b[at(len(b)) % len(b)] ^= 0x5A
        return bytes(b)
    return apply


FRAME = 24 + PAGE
GONE = lambda b, o, r: None  # noqa: E731


def committed_end(image):
    """Where the last committed frame of the log ends, as its index tells (the rest may be stale frames)."""
    import struct
    frames = struct.unpack_from("<I", image["-shm"], 16)[0]
    return 32 + frames * FRAME


def in_log(change):
    """A log change that also sees the whole image (for where the committed frames end)."""
    def apply(image, other, rng):
        image = dict(image)
        image["-wal"] = change(image["-wal"], committed_end(image), rng)
        return image
    return apply


def flip_in(b, at):
    b = bytearray(b)
    b[at] ^= 0x5A
    return bytes(b)

# The log and its index as a kill left them, damaged: each must load every commit, or say what was lost.
# The last one cannot be told: with both gone nothing is left that knew of the lost commits.
LOG_VARIANTS = [
    ("log deleted", with_parts(log=GONE), False),
    ("log emptied", with_parts(log=lambda b, o, r: b""), False),
    ("log cut in half", with_parts(log=lambda b, o, r: b[:len(b) // 2]), False),
    ("log cut within its header", with_parts(log=lambda b, o, r: b[:20]), False),
    ("log one byte short", with_parts(log=lambda b, o, r: b[:-1]), False),
    ("log's last frame lost", with_parts(log=lambda b, o, r: b[:-FRAME]), False),
    ("log header byte flipped", with_parts(log=flip_at(lambda n: 13)), False),
    ("log salt byte flipped", with_parts(log=flip_at(lambda n: 17)), False),
    ("byte flipped in the log's first frame", with_parts(log=flip_at(lambda n: 32 + 24 + 100)), False),
    ("byte flipped in the log's last frame", with_parts(log=flip_at(lambda n: n - 100)), False),
    ("last committed frame lost", in_log(lambda b, end, r: b[:end - FRAME]), False),
    ("log cut inside its last committed frame", in_log(lambda b, end, r: b[:end - FRAME // 2]), False),
    ("byte flipped in the last committed frame", in_log(lambda b, end, r: flip_in(b, end - 100)), False),
    ("byte flipped in a committed frame's header", in_log(lambda b, end, r: flip_in(b, end - FRAME + 4)), False),
    ("log garbage", with_parts(log=lambda b, o, r: bytes(r.randrange(256) for _ in range(len(b)))), False),
    ("log zeroed", with_parts(log=lambda b, o, r: bytes(len(b))), False),
    ("log of another save", with_parts(log=lambda b, o, r: o["save"]["-wal"]), False),
    ("log and index of another save", with_parts(log=lambda b, o, r: o["save"]["-wal"], index=lambda b, o, r: o["save"]["-shm"]), False),
    ("log of another program's database", with_parts(log=lambda b, o, r: o["program"]), False),
    ("index deleted", with_parts(index=GONE), False),
    ("index garbage", with_parts(index=lambda b, o, r: bytes(r.randrange(256) for _ in range(len(b)))), False),
    ("index zeroed", with_parts(index=lambda b, o, r: bytes(len(b))), False),
    ("index cut short", with_parts(index=lambda b, o, r: b[:40]), False),
    ("index of another save", with_parts(index=lambda b, o, r: o["save"]["-shm"]), False),
    ("log and index deleted", with_parts(log=GONE, index=GONE), True),
]


def check(binary, name, directory, original):
    file = os.path.join(directory, "prefs.sqlite")
    empty = os.path.isfile(file) and os.path.getsize(file) == 0
    code, entries, err = common.dump(binary, directory)
    # The save itself moved aside; a log set aside beside a save that still loads is told as reported.
    aside = [f for f in os.listdir(directory) if f.startswith("prefs.sqlite.corrupt-")]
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
    maker = common.fast_tater(options.build)
    source, original, image = make_save(binary, maker, options.seconds)
    whole = open(source, "rb").read()
    print(f"the save: {len(original)} keys in {len(whole) // PAGE} pages")
    variants = [(name, "bytes", change) for name, change in BYTE_VARIANTS] + [(name, "file", make) for name, make in FILE_VARIANTS]
    logged = bool(image["-wal"]) and len(image["-wal"]) >= 32 + 2 * FRAME and image["-shm"]
    if logged:
        print(f"as killed: a write-ahead log of {(len(image['-wal']) - 32) // FRAME} frames and its index")
        variants += [(name, "log", (change, limit)) for name, change, limit in LOG_VARIANTS]
    else:
        print("FAIL: the kill left no write-ahead log of two frames or more; the log variants did not run")
    if options.quick:
        variants = [v for v in variants if v[0] in ("one byte", "one byte short", "last page lost", "our version, other columns",
                                                     "magic broken", "garbage appended", "log cut in half", "log garbage")]
    others = {}
    if logged and any(kind == "log" for _, kind, _ in variants):
        other_save, _, other_image = make_save(binary, maker, options.seconds / 2, seed=options.seed + 1)
        others = {"save": other_image, "program": program_log()}
        shutil.rmtree(os.path.dirname(other_save), ignore_errors=True)
        unchanged = write_image(common.fresh_dir("damaged"), image)
        outcome, detail = check(binary, "as killed", unchanged, original)
        shutil.rmtree(unchanged, ignore_errors=True)
        if outcome != "loaded unchanged":
            print(f"FAIL: the save as killed does not load as it was closed: {outcome} {detail}")
            failures_before = 1
        else:
            failures_before = 0
    else:
        failures_before = 0 if logged else 1
    failures = failures_before
    outcomes = {}
    for name, kind, change in variants:
        if kind == "log":
            make, limit = change
            directory = write_image(common.fresh_dir("damaged"), make(image, others, rng))
            outcome, detail = check(binary, name, directory, original)
            if limit and outcome == "FAIL" and detail.startswith("loaded silently changed"):
                outcome, detail = "untold (no trace left)", "an earlier commit: " + detail
            outcomes[outcome] = outcomes.get(outcome, 0) + 1
            failures += outcome == "FAIL"
            print(f"{name:34s} {outcome:22s} {detail}")
            shutil.rmtree(directory, ignore_errors=True)
            continue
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


def write_image(directory, image):
    for suffix, data in image.items():
        if data is not None:
            with open(os.path.join(directory, "prefs.sqlite" + suffix), "wb") as out:
                out.write(data)
    return directory


def check_directory(binary, directory):
    code, _, err = common.dump(binary, directory)
    if code == 2 and err.startswith("prefs:"):
        return "refused", err.strip().splitlines()[0][:160]
    return "FAIL", f"exit {code}: {err.strip()[:160]}"


if __name__ == "__main__":
    main()
