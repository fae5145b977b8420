"""Shared helpers of the robustness campaign: running the game, reading its save."""
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SANITIZER = re.compile(r"AddressSanitizer|LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer")
PROBLEM_LINE = re.compile(r"^[^:]+: /[^:]*: .+$")

# The pad keys that completions are saved under (followed by the build index).
PAD_KEYS = ["Upgrader", "PotatoCaseCreator1", "PotatoCaseCreator2", "PringlesCreator1", "PringlesCreator2",
            "PringlesCreator3", "CustomerStand1", "CustomerStand2", "CustomerStand3", "Automat1", "Automat2",
            "PackageServicePrepareStand", "DriveThru", "HR", "PlayerUpgrade", "SauceStand", "Plant1", "Plant2",
            "Plant3", "Plant4"]


def tater(build):
    """The game of a build of this tree; $TATER_BINARY names another one."""
    path = os.environ.get("TATER_BINARY") or os.path.join(REPO, "build", build, "tater")
    if not os.path.exists(path):
        raise SystemExit(f"no {path}: build it first (make release, or make debug TEST_PRESET=ci)")
    return path


def fast_tater(build):
    """The release game ($TATER_RELEASE_BINARY, or this tree's when built) where the autopilot makes saves:
    it plays faster there. Else that of `build`."""
    if os.environ.get("TATER_RELEASE_BINARY"):
        return os.environ["TATER_RELEASE_BINARY"]
    if not os.environ.get("TATER_BINARY") and os.path.exists(os.path.join(REPO, "build", "release", "tater")):
        return tater("release")
    return tater(build)


# A wrapper process whose only child is the game, so that its children's peak RSS is the game's.
_MEASURED = ("import resource, subprocess, sys\n"
             "code = subprocess.call(sys.argv[1:])\n"
             "sys.stderr.write('\\n::maxrss %d\\n' % resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n"
             "sys.exit(code if code >= 0 else 128 - code)\n")


def run(binary, data_dir, args, timeout=600, data_root=None):
    """Runs the game; returns (exit code or "timeout", stdout, stderr, peak RSS in KiB)."""
    command = [sys.executable, "-c", _MEASURED, binary, "--data-dir", data_dir]
    if data_root:
        command += ["--data-root", data_root]
    command += args
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1", UBSAN_OPTIONS="print_stacktrace=1")
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=env, errors="replace")
        code, out, err = done.returncode, done.stdout, done.stderr
    except subprocess.TimeoutExpired as expired:
        code = "timeout"
        out = expired.stdout.decode(errors="replace") if isinstance(expired.stdout, bytes) else (expired.stdout or "")
        err = expired.stderr.decode(errors="replace") if isinstance(expired.stderr, bytes) else (expired.stderr or "")
    rss = 0
    match = re.search(r"\n::maxrss (\d+)\n?$", err)
    if match:
        rss = int(match.group(1))
        err = err[:match.start()]
    return code, out, err, rss


def dump(binary, data_dir):
    """The save as {key: (type, value)} through `tater prefs dump`, with the command's stderr."""
    code, out, err, _ = run(binary, data_dir, ["prefs", "dump"], timeout=60)
    entries = {}
    for line in out.splitlines():
        parts = line.split("\t")
        if len(parts) == 3:
            entries[parts[0]] = (parts[1], parts[2])
    return code, entries, err


def read_rows(file):
    """Rows straight from a save file, or None when it is not one."""
    try:
        connection = sqlite3.connect(f"file:{file}?mode=ro", uri=True)
        rows = {key: (kind, value) for key, kind, value in connection.execute("SELECT key, type, value FROM prefs")}
        connection.close()
        return rows
    except sqlite3.Error:
        return None


def fresh_dir(prefix):
    return tempfile.mkdtemp(prefix=f"tater-{prefix}-")


def autopilot_save(binary, wall_seconds, seed=1):
    """A save the autopilot made in about wall_seconds (killed then, as a player's game may be); its folder.
    With --data-dir the autopilot plays in that folder itself."""
    import signal
    import time
    data = fresh_dir("save")
    process = subprocess.Popen([binary, "--data-dir", data, "run", "--bot", "--until-complete", "--seed", str(seed)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        process.wait(timeout=wall_seconds)
    except subprocess.TimeoutExpired:
        process.send_signal(signal.SIGKILL)
        process.wait()
    return data


def parallel(cases, check, jobs):
    """check(case) for every case, at most `jobs` at a time (the machine is shared); results in order."""
    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(max_workers=max(1, min(jobs, 4))) as pool:
        yield from pool.map(check, cases)


def sanitizer_report(err):
    """The first line of a sanitizer report in stderr, or None."""
    if not SANITIZER.search(err):
        return None
    return next((line for line in err.splitlines() if "runtime error" in line or "ERROR:" in line),
                SANITIZER.search(err).group(0))[:240]
