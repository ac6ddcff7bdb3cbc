#!/usr/bin/python3
"""Damages each file of the assembled Resources folder in turn (removed,
halved, garbled), plays the optimised game over it with xdotool through the
screens that read the file, and says for each case whether the game played
as before, named the file in a message, crashed, hung, ended silently or
showed a screen that differs from an undamaged run's without a word. Where
a tour goes on after the message (the won levels' tours), a named file is
judged by the way on: "named, goes on" when the player then reaches the
screens an undamaged run reaches, else "named, stranded".

    tools/resource_sweep/sweep.py [--only FILE ...] [--displays 80,81,82]

Run from the project root after `scripts/build game`; needs Xvfb, xdotool,
ImageMagick's import, strace and python3 with PIL and numpy. Results go to
--out (report.txt, results.json, and the screenshots of every case that
is not "as before").
"""

import argparse
import concurrent.futures
import json
import os
import queue
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

import numpy
from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))
from tours import PLAYED_ON, PLAYERS, SEGMENTS, START, user_folder  # noqa: E402

SCREEN = (1024, 768)
DAMAGES = ("removed", "halved", "garbled")
# A pixel differs when a channel moves by more than this.
PIXEL_TOLERANCE = 40
# A shot differs when more of its pixels differ than this, beyond what two
# undamaged runs differ by.
SHOT_TOLERANCE = 0.01
EXIT_WAIT_S = 10.0
# How long a click_until step waits for the screen before clicking again.
CLICK_ANSWER_S = 10.0
# Verdicts drawn from screenshots alone, which a case plays twice.
LOOKS = ("differs, nothing said", "differs, named on stderr", "black screen", "missing screen")
# The shots of a segment played on after a message that show the player got
# on: the level choice the finish panel leads to, and a level started there.
WAY_ON_SHOTS = ("after_finish", "level_again")
# A way-on shot shows the screen the player should be on while it differs
# from an undamaged run's by less than this: a level's opening scroll moves
# with the machine's load, a screen without a way on differs almost whole.
WAY_ON_TOLERANCE = 0.25


def damage(path, how):
    data = path.read_bytes()
    path.unlink()  # a hard link: the original stays whole
    if how == "removed":
        return
    if how == "halved":
        data = data[: len(data) // 2]
    else:
        data = random.Random(str(path)).randbytes(len(data))
    path.write_bytes(data)


class Display:
    def __init__(self, number):
        self.number = number
        self.name = ":%d" % number
        self.server = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def env(self):
        return dict(os.environ, DISPLAY=self.name)

    def shot(self, path):
        subprocess.run(["import", "-window", "root", str(path)], env=self.env(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10)

    def close(self):
        self.server.terminate()
        self.server.wait()


def children(pid):
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
        except OSError:
            continue
        fields = stat[stat.rfind(")") + 2:].split()
        if int(fields[1]) == pid:
            found.append(int(entry.name))
    return found


def boxes(game_pid):
    """Message boxes the game shows: its copies started with --message-box."""
    shown = []
    for pid in children(game_pid):
        try:
            argv = Path("/proc/%d/cmdline" % pid).read_bytes().split(b"\0")
        except OSError:
            continue
        if len(argv) >= 5 and argv[1] == b"--message-box":
            shown.append((pid, argv[4].decode("utf-8", "replace")))
    return shown


class Run:
    """One game over one Resources folder, driven through segments."""

    def __init__(self, display, game, folder, trace=None, named=None):
        self.display = display
        # Once a message names this, the case is judged: the run stops.
        self.named = named
        self.folder = folder
        self.messages = []
        self.shots = {}
        data = folder / "data"
        profile = data / user_folder()
        profile.mkdir(parents=True, exist_ok=True)
        (profile / "players.xml").write_text(PLAYERS)
        # The developer keys, with which the pack segments win a level: the
        # game looks for this file beside its Resources folder, once it has
        # gone into it (a linked folder would lead it elsewhere).
        (folder / "pipe.txt").touch()
        env = dict(display.env(), XDG_DATA_HOME=str(data), HOME=str(folder))
        command = [str(game)]
        if trace:
            command = ["strace", "-f", "-qq", "-e", "trace=openat", "-o", str(trace)] + command
        self.stderr = open(folder / "stderr.txt", "wb")
        self.process = subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr)
        self.game_pid = self.process.pid
        if trace:
            time.sleep(0.5)
            kids = children(self.process.pid)
            self.game_pid = kids[0] if kids else self.process.pid

    def alive(self):
        return self.process.poll() is None

    def watch_boxes(self):
        for pid, text in boxes(self.game_pid):
            self.messages.append(text)
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass

    def wait(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end and self.alive():
            self.watch_boxes()
            time.sleep(0.1)
        self.watch_boxes()

    def step(self, step, shots_into):
        kind = step[0]
        if kind == "wait":
            self.wait(step[1])
        elif kind == "click":
            self.display.xdotool("mousemove", str(step[1]), str(step[2]))
            self.wait(0.3)
            self.display.xdotool("click", "1")
            self.wait(step[3] if len(step) > 3 else 1.2)
        elif kind == "key":
            self.display.xdotool("key", step[1])
            self.wait(step[2] if len(step) > 2 else 0.8)
        elif kind == "until":
            self.until(*step[1:], shots_into / "probe.png")
        elif kind == "click_until":
            self.click_until(*step[1:], shots_into / "probe.png")
        elif kind == "shot":
            self.wait(0.3)
            path = shots_into / (step[1] + ".png")
            self.display.shot(path)
            self.shots[step[1]] = path

    def until(self, x, y, colour, limit_s, probe):
        """Waits until the pixel (x, y) shows the colour: a screen that
        comes late under load; after the limit the tour goes on anyway.
        Whether it came."""
        end = time.monotonic() + limit_s
        came = False
        while not came and time.monotonic() < end and self.alive():
            self.display.shot(probe)
            try:
                seen = picture(probe)[y, x]
            except OSError:
                seen = None
            came = seen is not None and int(numpy.abs(seen - colour).max()) <= PIXEL_TOLERANCE
            if not came:
                self.wait(0.5)
        probe.unlink(missing_ok=True)
        return came

    def click_until(self, x, y, screen, limit_s, probe):
        """Clicks until the screen the click leads to shows: a click the
        game was not ready for on a loaded machine is clicked again."""
        end = time.monotonic() + limit_s
        while time.monotonic() < end and self.alive():
            self.step(("click", x, y, 0.5), None)
            if self.until(*screen, min(CLICK_ANSWER_S, end - time.monotonic()), probe):
                return

    def told(self):
        return self.named is not None and any(self.named in text for text in self.messages)

    def play(self, steps, shots_into):
        for step in steps:
            if not self.alive():
                return False
            if self.told():
                return True
            self.step(step, shots_into)
        return self.alive()

    def end(self):
        """Exit status, or None when the game did not end when asked."""
        self.watch_boxes()
        if self.alive():
            try:
                os.kill(self.game_pid, signal.SIGTERM)
            except ProcessLookupError:  # the game ended; a tracer may still be writing
                pass
        end = time.monotonic() + EXIT_WAIT_S
        while self.alive() and time.monotonic() < end:
            self.watch_boxes()
            time.sleep(0.1)
        status = self.process.poll()
        if status is None:
            for pid, _ in boxes(self.game_pid):
                os.kill(pid, signal.SIGKILL)
            self.process.kill()
            self.process.wait()
        self.stderr.close()
        return status


def picture(path):
    return numpy.asarray(Image.open(path).convert("RGB"), dtype=numpy.int16)


def differing(a, b):
    return float((numpy.abs(picture(a) - picture(b)).max(axis=2) > PIXEL_TOLERANCE).mean())


def black(path):
    return float((picture(path).max(axis=2) < 16).mean()) > 0.9


def play_segment(display, game, folder, name, shots, trace=None, named=None):
    shots.mkdir(parents=True, exist_ok=True)
    run = Run(display, game, folder, trace, None if name in PLAYED_ON else named)
    completed = run.play(START + SEGMENTS[name], shots)
    status = run.end()
    return {"segment": name, "status": status, "completed": completed,
            "messages": run.messages, "shots": {k: str(v) for k, v in run.shots.items()},
            "stderr": (folder / "stderr.txt").read_text(errors="replace")[-20000:]}


def resource_file(opened, root):
    """The file below Resources a traced openat names, or None."""
    match = re.search(r'openat\([^"]*"([^"]*)"', opened)
    if not match or "ENOENT" in opened:
        return None
    path = match.group(1)
    at = path.rfind("Resources/")
    if at < 0:
        return None
    relative = path[at + len("Resources/"):]
    return relative if (root / relative).is_file() else None


def baseline(args, displays, resources):
    """Which segments read each file, and two undamaged runs' shots."""
    work = args.out / "baseline"
    shutil.rmtree(work, ignore_errors=True)
    jobs = [(name, pass_) for name in SEGMENTS for pass_ in ("trace", "a", "b")]
    results = {}

    def job(display, item):
        name, pass_ = item
        folder = work / pass_ / name
        folder.mkdir(parents=True)
        shutil.copytree(resources, folder / "Resources", copy_function=os.link)
        trace = folder / "trace.txt" if pass_ == "trace" else None
        results[item] = play_segment(display, args.game, folder, name, folder / "shots", trace)
        if trace:
            files = set()
            for line in trace.read_text(errors="replace").splitlines():
                found = resource_file(line, resources)
                if found:
                    files.add(found)
            results[item]["files"] = sorted(files)

    run_on_displays(displays, jobs, job)
    readers = {}
    for name in SEGMENTS:
        for file in results[(name, "trace")]["files"]:
            readers.setdefault(file, []).append(name)
    for item, result in results.items():
        if result["messages"] or result["status"] != 0 or not result["completed"]:
            print("baseline %s %s is not clean: %s" % (item, result["status"], result["messages"]))
    variation = {}
    for name in SEGMENTS:
        a, b = results[(name, "a")]["shots"], results[(name, "b")]["shots"]
        for shot in a:
            variation[(name, shot)] = differing(a[shot], b[shot]) if shot in b else 1.0
    return readers, {name: results[(name, "a")]["shots"] for name in SEGMENTS}, variation


def run_on_displays(displays, jobs, job):
    pending = queue.Queue()
    for item in jobs:
        pending.put(item)

    def worker(display):
        while True:
            try:
                item = pending.get_nowait()
            except queue.Empty:
                return
            try:
                job(display, item)
            except Exception as error:  # a broken case must not stop the sweep
                print("job %s failed: %r" % (item, error), flush=True)

    threads = [threading.Thread(target=worker, args=(d,)) for d in displays]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()


def judge(file, runs, reference, variation):
    named = any(file in text for run in runs for text in run["messages"])
    if any(run["status"] is None for run in runs):
        return "hang"
    if any(run["status"] is not None and run["status"] < 0 for run in runs):
        return "crash"
    if named:
        return way_on(runs, reference, variation)
    if any(run["status"] != 0 or not run["completed"] for run in runs):
        return "silent exit"
    if any(run["messages"] for run in runs):
        return "message without the file"
    # A file the game may do without (decoration) is named on stderr only.
    blank = file[:file.rfind("/")] + " " + file[file.rfind("/") + 1:]
    on_stderr = any(file in run["stderr"] or blank in run["stderr"] for run in runs)
    for run in runs:
        for shot, path in run["shots"].items():
            base = reference[run["segment"]].get(shot)
            if base is None:
                return "missing screen"
            if black(path) and not black(base):
                return "black screen"
            if differing(path, base) > variation[(run["segment"], shot)] + SHOT_TOLERANCE:
                return "differs, named on stderr" if on_stderr else "differs, nothing said"
    return "as before"


def way_on(runs, reference, variation):
    """A named file's verdict: for a segment played on after the message,
    whether the player then got where an undamaged run gets."""
    for run in runs:
        if run["segment"] not in PLAYED_ON:
            continue
        for shot in WAY_ON_SHOTS:
            base = reference[run["segment"]].get(shot)
            path = run["shots"].get(shot)
            if base is None or path is None:
                return "named, stranded"
            if differing(path, base) > variation[(run["segment"], shot)] + WAY_ON_TOLERANCE:
                return "named, stranded"
        return "named, goes on"
    return "named"


def sweep(args, displays, resources, readers, reference, variation):
    files = args.only or sorted(
        str(p.relative_to(resources)) for p in resources.rglob("*") if p.is_file())
    # Files only some screens read first, then those read at start, then
    # those no screen of the tour reads.
    files.sort(key=lambda f: (0 if 0 < len(readers.get(f, [])) < len(SEGMENTS) else
                              1 if f in readers else 2, f))
    jobs = [(file, how) for file in files for how in args.damages]
    log_path = args.out / "cases.txt"
    if args.resume and log_path.exists():
        done = {tuple(line.split()[:2]) for line in log_path.read_text().splitlines()}
        jobs = [job for job in jobs if job not in done]
    results = {}
    lock = threading.Lock()
    log = open(log_path, "a")

    def job(display, item):
        file, how = item
        folder = args.out / "cases" / ("%s_%s" % (re.sub(r"[^A-Za-z0-9]", "_", file), how))
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        shutil.copytree(resources, folder / "Resources", copy_function=os.link)
        damage(folder / "Resources" / file, how)
        startup = readers.get(file) is None or len(readers[file]) == len(SEGMENTS)
        # The shortest tour that reads the file first: most cases end at
        # the first message naming it.
        segments = ["title"] if startup else sorted(readers[file],
                                                     key=lambda name: len(SEGMENTS[name]))
        runs = []
        for name in segments:
            runs.append(play_segment(display, args.game, folder, name, folder / "shots" / name,
                                     named=file))
            if judge(file, runs[-1:], reference, variation).startswith("named"):
                break
        verdict = judge(file, runs, reference, variation)
        if verdict in LOOKS or verdict == "named, stranded":
            # A click the game missed under load also leaves another screen:
            # what differs twice is the file's doing.
            runs = [play_segment(display, args.game, folder, run["segment"],
                                 folder / "shots_again" / run["segment"], named=file)
                    for run in runs]
            verdict = judge(file, runs, reference, variation)
        if startup and verdict == "as before" and readers.get(file):
            # Read at start, used who knows where: every screen is looked at.
            runs += [play_segment(display, args.game, folder, name, folder / "shots" / name,
                                  named=file) for name in SEGMENTS if name != "title"]
            verdict = judge(file, runs, reference, variation)
        shutil.rmtree(folder / "Resources")
        shutil.rmtree(folder / "data", ignore_errors=True)
        if verdict in ("as before", "named, goes on"):
            shutil.rmtree(folder / "shots", ignore_errors=True)
            shutil.rmtree(folder / "shots_again", ignore_errors=True)
        with lock:
            results["%s %s" % item] = {"verdict": verdict, "runs": runs}
            log.write("%-60s %-8s %s\n" % (file, how, verdict))
            log.flush()
            print("%-60s %-8s %s" % (file, how, verdict), flush=True)

    run_on_displays(displays, jobs, job)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    root = Path(__file__).resolve().parents[2]
    parser.add_argument("--game", type=Path, default=root / "build/game/aquavex")
    parser.add_argument("--resources", type=Path, default=root / "build/game/run/Resources")
    parser.add_argument("--displays", default="80,81,82")
    parser.add_argument("--out", type=Path, default=Path("/tmp/resource_sweep"))
    parser.add_argument("--only", nargs="*", help="files below Resources; default all")
    parser.add_argument("--segments", nargs="*", choices=sorted(SEGMENTS),
                        help="the tours to play; default all (\"title\" is always played)")
    parser.add_argument("--damages", nargs="*", default=list(DAMAGES), choices=DAMAGES)
    parser.add_argument("--reuse-baseline", action="store_true",
                        help="take the undamaged runs of an earlier sweep into --out")
    parser.add_argument("--resume", action="store_true",
                        help="leave out the cases --out/cases.txt already judged")
    args = parser.parse_args()
    if args.segments:
        for name in set(SEGMENTS) - set(args.segments) - {"title"}:
            del SEGMENTS[name]
    args.game = args.game.resolve()
    resources = args.resources.resolve()
    args.out.mkdir(parents=True, exist_ok=True)
    displays = [Display(int(n)) for n in args.displays.split(",")]
    try:
        kept = args.out / "baseline.json"
        if args.reuse_baseline and kept.exists():
            readers, reference, variation = json.loads(kept.read_text())
            variation = {tuple(key.split(" ")): value for key, value in variation.items()}
        else:
            readers, reference, variation = baseline(args, displays, resources)
            kept.write_text(json.dumps(
                [readers, reference, {" ".join(key): v for key, v in variation.items()}],
                indent=1))
        results = sweep(args, displays, resources, readers, reference, variation)
    finally:
        for display in displays:
            display.close()
    kept = args.out / "results.json"
    every = json.loads(kept.read_text()) if args.resume and kept.exists() else {}
    every.update(results)
    kept.write_text(json.dumps(every, indent=1))
    # Every case judged into --out, also by earlier runs resumed; the last
    # verdict of a case stands.
    verdicts = {}
    for line in (args.out / "cases.txt").read_text().splitlines():
        file, how, verdict = line.split(None, 2)
        verdicts[(file, how)] = verdict
    counts = {}
    for verdict in verdicts.values():
        counts[verdict] = counts.get(verdict, 0) + 1
    lines = ["%d cases" % len(verdicts)] + ["%6d %s" % (n, v) for v, n in sorted(counts.items())]
    lines += ["", "not as before and not named:"]
    lines += ["  %s %s: %s" % (case + (verdict,)) for case, verdict in sorted(verdicts.items())
              if verdict not in ("as before", "named", "named, goes on")]
    (args.out / "report.txt").write_text("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
