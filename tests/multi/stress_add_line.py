#!/usr/bin/env python3
"""Many computers add lines to the same day of one shared folder at once.

P simulated computers each run `velmo-tool add-line` N times on one day, all at
the same time, and retry a run refused with exit 3 (another computer holds the
lock), or ended by a rare lock failure, after a short random pause.  A reader process meanwhile reads the month
file over and over, as a computer showing the month would.

Afterwards: every line is there exactly once, no lock file is left, the update
counter grew by exactly one per line, and the reader never saw a torn, badly
encoded or shrunken file.  The elapsed time is printed, never asserted.

Usage: stress_add_line.py VELMO_TOOL [--mode local|sshfs] [--cache default|short]
                          [--computers P] [--runs N]
"""

import argparse
import multiprocessing
import os
import random
import re
import signal
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # keep the source tree clean when ctest runs us
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import share_harness as sh  # noqa: E402

# A lock file that still cannot be read after the program's retries (a network file
# system may show a just-created lock empty for a while) ends the run with this message
# and exit 1, having changed nothing; users are told to try again. Such runs are retried
# like refused ones, and must stay rare.
LOCK_FAILED = "のロックに失敗しました"

MARKER = re.compile(r"(?<![0-9A-Za-z-])PC\d+-\d{4,}(?![0-9A-Za-z-])")


def markers_in(text):
    found = {}
    for line in text.split("\r\n"):
        for m in MARKER.findall(line):
            found.setdefault(m, []).append(line)
    return found


def snapshot_problem(data, best):
    """What is wrong with one read of the month file, or None; and its marker count."""
    if not data:
        return "the file was empty", best
    try:
        text = data.decode("cp932", errors="strict")
    except UnicodeDecodeError as e:
        return f"not CP932 at byte {e.start}: {data[max(0, e.start - 20):e.start + 20]!r}", best
    if not data.endswith(b"\r\n"):
        return f"does not end with CR LF: ...{data[-40:]!r}", best
    if re.search(rb"(?<!\r)\n|\r(?!\n)", data):
        return "holds a line break that is not CR LF", best
    count = sum(len(lines) for lines in markers_in(text).values())
    if count < best:
        return f"holds {count} marker lines after an earlier read held {best} (lost update)", best
    return None, count


def reader(path, stop, results):
    """Runs in its own process: reads path until stop is set, reports the bad reads."""
    signal.signal(signal.SIGTERM, signal.SIG_DFL)  # the parent's clean-up is not ours
    reads = 0
    bad = []
    bad_count = 0
    best = 0
    seen = False
    while True:
        last = stop.is_set()  # one more read after the writers are done
        try:
            with open(path, "rb") as f:
                data = f.read()
        except FileNotFoundError:
            if seen:
                bad_count += 1
                if len(bad) < 20:
                    bad.append("the file vanished after it existed")
            data = None
        if data is not None:
            seen = True
            reads += 1
            problem, best = snapshot_problem(data, best)
            if problem:
                bad_count += 1
                if len(bad) < 20:
                    bad.append(problem)
        if last:
            break
        time.sleep(0.005)
    results.put({"reads": reads, "bad": bad, "bad_count": bad_count, "best": best})


class Stress:
    def __init__(self, args, computers, month_file):
        self.args = args
        self.computers = computers
        self.month_file = month_file
        self.stop = threading.Event()
        self.lock = threading.Lock()
        self.failures = []
        self.retries = 0
        self.lock_failures = 0
        self.most_tries = 0
        self.done = 0

    def fail(self, message):
        with self.lock:
            self.failures.append(message)
        self.stop.set()

    def run_computer(self, computer):
        rng = random.Random(f"{self.args.seed}-{computer.name}")
        for i in range(1, self.args.runs + 1):
            marker = f"{computer.name}-{i:04d}"
            text = f"打合せ {marker} 確認"
            cmd = [self.args.tool, "add-line", self.args.date, text]
            tries = 0
            first_refusal = None
            while True:
                if self.stop.is_set():
                    return
                tries += 1
                try:
                    result = subprocess.run(cmd, env=computer.env, cwd=computer.root,
                                            capture_output=True, timeout=self.args.run_timeout)
                except subprocess.TimeoutExpired:
                    self.fail(f"{computer.name}: velmo-tool add-line {marker} did not end "
                              f"within {self.args.run_timeout} s")
                    return
                except OSError as e:
                    self.fail(f"{computer.name}: cannot run {self.args.tool}: {e}")
                    return
                if result.returncode == 0:
                    break
                stderr = result.stderr.decode("utf-8", errors="replace").strip()
                if len(stderr) > 800:  # a usage text: its start says enough
                    stderr = stderr[:800] + " ..."
                lock_failure = result.returncode == 1 and LOCK_FAILED in stderr
                if lock_failure:
                    with self.lock:
                        self.lock_failures += 1
                        too_many = self.lock_failures > self.args.max_lock_failures
                    if too_many:
                        self.fail(f"{computer.name}: more than {self.args.max_lock_failures} "
                                  f"runs ended in a lock failure, the last {marker}: {stderr}")
                        return
                refused = result.returncode == 3 or lock_failure
                if refused and first_refusal is None:
                    first_refusal = time.monotonic()
                if refused and time.monotonic() - first_refusal < self.args.max_wait:
                    with self.lock:
                        self.retries += 1
                    time.sleep(rng.uniform(0.02, 0.2))
                    continue
                if result.returncode == 3:
                    self.fail(f"{computer.name}: velmo-tool add-line {marker} still refused "
                              f"(exit 3) after {tries} tries in {self.args.max_wait:.0f} s: "
                              f"{stderr}")
                elif result.returncode < 0:
                    self.fail(f"{computer.name}: velmo-tool add-line {marker} was killed by "
                              f"signal {-result.returncode}: {stderr}")
                else:
                    self.fail(f"{computer.name}: velmo-tool add-line exited "
                              f"{result.returncode}: {stderr}")
                return
            with self.lock:
                self.done += 1
                self.most_tries = max(self.most_tries, tries)

    def run(self):
        # Daemon threads: a time limit hit in the main thread must not wait for them.
        threads = [threading.Thread(target=self.run_computer, args=(c,), name=c.name,
                                    daemon=True) for c in self.computers]
        for t in threads:
            t.start()
        try:
            for t in threads:
                t.join()
        finally:
            self.stop.set()


def show_tool_locks(tool, computer):
    """What `velmo-tool locks` says about the locks left, to tell who holds them."""
    try:
        result = subprocess.run([tool, "locks"], env=computer.env, cwd=computer.root,
                                capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return
    if result.returncode == 0:
        text = result.stdout.decode("utf-8", errors="replace").strip()
        print("  velmo-tool locks says:\n    " + "\n    ".join(text.splitlines()[:10]),
              flush=True)


def final_checks(args, shared, computers, month_file, counter_before, reader_results):
    problems = []
    expected = {f"PC{p}-{i:04d}" for p in range(1, args.computers + 1)
                for i in range(1, args.runs + 1)}
    day = int(args.date.split("-")[2])
    try:
        with open(month_file, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        folder = os.path.dirname(month_file)
        listing = sorted(os.listdir(folder)) if os.path.isdir(folder) else "(no folder)"
        return [f"the month file {month_file} does not exist; {folder} holds {listing}"]
    problem, _ = snapshot_problem(data, 0)
    if problem:
        problems.append(f"the final month file {problem}")
    text = data.decode("cp932", errors="replace")
    found = markers_in(text)
    missing = sorted(expected - found.keys())
    extra = sorted(found.keys() - expected)
    twice = sorted(m for m, lines in found.items() if len(lines) > 1)
    if missing:
        problems.append(f"{len(missing)} of {len(expected)} lines are missing (lost updates), "
                        f"e.g. {missing[:10]}")
    if extra:
        problems.append(f"unexpected markers in the file: {extra[:10]}")
    if twice:
        problems.append(f"{len(twice)} lines occur more than once, e.g. "
                        f"{[(m, len(found[m])) for m in twice[:5]]}")
    wrong_day = [lines[0] for lines in found.values()
                 if lines[0].split(",", 1)[0].strip() != str(day)]
    if wrong_day:
        problems.append(f"{len(wrong_day)} lines are not on day {day}, e.g. {wrong_day[:3]}")
    locks = sh.find_lock_files(shared)
    if locks:
        problems.append(f"lock files left in the shared folder: "
                        f"{[os.path.relpath(p, shared) for p in locks]}")
        show_tool_locks(args.tool, computers[0])
    try:
        counter_after = sh.read_counter(shared)
        grown = counter_after - counter_before
        if grown != len(expected):
            problems.append(f"update.myc grew by {grown} ({counter_before} -> {counter_after}), "
                            f"expected {len(expected)}")
    except (AssertionError, UnicodeDecodeError) as e:
        problems.append(f"update.myc unreadable: {e}")
    for where, result in reader_results.items():
        if result is None:
            problems.append(f"the reader of the {where} reported nothing")
            continue
        if result["bad_count"]:
            problems.append(f"the reader of the {where} saw {result['bad_count']} bad reads of "
                            f"{result['reads']}: {result['bad']}")
        if result["reads"] == 0:
            problems.append(f"the reader of the {where} never managed to read the month file")
    return problems


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("tool", help="path of velmo-tool")
    parser.add_argument("--mode", choices=("local", "sshfs"), default="local",
                        help="local: all computers use the real path; sshfs: one mount each")
    parser.add_argument("--cache", choices=("default", "short"), default="default",
                        help="sshfs directory cache: its default, or dcache_timeout=1")
    parser.add_argument("--computers", type=int, default=8)
    parser.add_argument("--runs", type=int, default=100, help="add-line runs per computer")
    parser.add_argument("--date", default="2031-05-14")
    # Through sshfs with its default 20 s directory cache one computer was seen refused
    # for about a minute in a row while the others took turns; a lock never released
    # is what this limit is for.
    parser.add_argument("--max-wait", type=float, default=180,
                        help="seconds one run may keep being refused with exit 3 before the "
                             "test fails")
    parser.add_argument("--max-lock-failures", type=int, default=None,
                        help="runs that may end in a lock failure before the test fails "
                             "(default: 1 %% of all runs)")
    parser.add_argument("--run-timeout", type=float, default=120)
    parser.add_argument("--seed", default="velmo")
    parser.add_argument("--time-limit", type=float, default=420,
                        help="seconds after which the whole test fails and cleans up")
    args = parser.parse_args()
    if not os.path.isfile(args.tool) or not os.access(args.tool, os.X_OK):
        parser.error(f"{args.tool} is not an executable file")
    args.tool = os.path.abspath(args.tool)
    if args.max_lock_failures is None:
        args.max_lock_failures = args.computers * args.runs // 100
    if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", args.date):
        parser.error("--date takes YYYY-MM-DD")
    return args


def run_stress(args, root, shared, views, reader_view=None):
    computers = [sh.make_computer(root, p, views[p - 1]) for p in range(1, args.computers + 1)]
    year, month, _ = args.date.split("-")
    month_file = os.path.join(shared, "Data", "Files1", f"Ca{year}{month}.myc")
    counter_before = sh.read_counter(shared)

    # The reader watches the file where it lives; in sshfs mode a second one reads
    # through a mount of its own, as a computer showing the month would.
    ctx = multiprocessing.get_context("fork")
    stop = ctx.Event()
    readers = []
    places = [("real folder", shared)]
    if reader_view:
        places.append(("mount", reader_view))
    for where, folder in places:
        results = ctx.Queue()
        path = os.path.join(folder, "Data", "Files1", os.path.basename(month_file))
        process = ctx.Process(target=reader, args=(path, stop, results), daemon=True)
        process.start()
        readers.append((where, process, results))

    stress = Stress(args, computers, month_file)
    started = time.monotonic()
    reader_results = {}
    try:
        stress.run()
    finally:
        elapsed = time.monotonic() - started
        stop.set()
        for where, process, results in readers:
            try:
                reader_results[where] = results.get(timeout=30)
            except Exception:
                reader_results[where] = None
            process.join(timeout=5)
            if process.is_alive():
                process.kill()
        label = args.mode if args.mode == "local" else f"sshfs/{args.cache} cache"
        rate = stress.done / elapsed if elapsed > 0 else 0.0
        reads = ", ".join(f"{r['reads'] if r else '?'} reads ({where})"
                          for where, r in reader_results.items())
        print(f"summary: {label}, {args.computers} computers x {args.runs} runs: {stress.done} "
              f"lines added in {elapsed:.1f} s, {rate:.1f} runs/s, {stress.retries} retries "
              f"after exit 3 or a lock failure ({stress.lock_failures} lock failures, most "
              f"tries of one run {stress.most_tries}), reader {reads}",
              flush=True)

    if stress.failures:
        print(f"FAIL: {stress.failures[0]}", flush=True)
        for other in stress.failures[1:6]:
            print(f"  also: {other.splitlines()[0]}", flush=True)
        locks = sh.find_lock_files(shared)
        if locks:
            print(f"  lock files in the shared folder now: "
                  f"{[os.path.relpath(p, shared) for p in locks]}", flush=True)
            show_tool_locks(args.tool, computers[0])
        return 1
    problems = final_checks(args, shared, computers, month_file, counter_before,
                            reader_results)
    for problem in problems:
        print(f"FAIL: {problem}", flush=True)
    if problems:
        return 1
    print(f"ok: {args.computers * args.runs} lines each once, no lock left, update.myc "
          f"+{args.computers * args.runs}, every read whole", flush=True)
    return 0


def main():
    args = parse_args()
    sh.set_time_limit(args.time_limit)
    if args.mode == "sshfs":
        sh.require_fuse()
    with sh.temp_root("velmo-stress-") as root:
        shared = os.path.join(root, "shared")
        sh.prepare_shared_folder(shared)
        if args.mode == "local":
            return run_stress(args, root, shared, [shared] * args.computers)
        options = [] if args.cache == "default" else ["dcache_timeout=1"]
        with sh.ShareSession(root) as session:
            views = []
            for p in range(1, args.computers + 1):
                views.append(session.mount(shared, os.path.join(root, f"PC{p}", "mnt"), options))
            reader_view = session.mount(shared, os.path.join(root, "reader", "mnt"), options)
            return run_stress(args, root, shared, views, reader_view)


if __name__ == "__main__":
    sh.run_main(main)
