#!/usr/bin/python3
"""report.py BUILD_DIR: runs the benchmarks built in BUILD_DIR and prints their figures as a
Markdown table, each beside its peers measured in the same run, with its goal: PCX decoding beside
a plain byte loop and SDL2_image's reader (inside brickfall-bench) and Pillow's (timed here on the
same files); scripted runs on three kinds of content; the window's first picture and memory beside
a bare SDL program's (bench/bare-window, on a private Xvfb); the tick's lateness under load beside
bare 200 Hz loops (tests/platform/sdl/bench_tick_thread under stress-ng). Pillow is
Debian's python3-pil, hence /usr/bin/python3. bench/report builds what it needs and runs this."""

import io
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image

REPETITIONS = 5


def run_benchmarks(build):
    output = subprocess.run(
        [os.path.join(build, "brickfall-bench"), "--benchmark_format=json",
         f"--benchmark_repetitions={REPETITIONS}", "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    results = json.loads(output)
    medians = {b["run_name"]: b for b in results["benchmarks"] if b.get("aggregate_name") == "median"}
    return results["context"], medians


def seconds(benchmark):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[benchmark["time_unit"]]
    return benchmark["real_time"] * scale


def pillow_seconds(paths):
    """The median over REPETITIONS of the mean time to open and decode one of the files."""
    files = [open(path, "rb").read() for path in paths]
    rounds = max(1, 2000 // len(files))
    means = []
    for _ in range(REPETITIONS):
        start = time.perf_counter()
        for _ in range(rounds):
            for data in files:
                Image.open(io.BytesIO(data)).load()
        means.append((time.perf_counter() - start) / (rounds * len(files)))
    return statistics.median(means)


def duration(s):
    return f"{s * 1e3:.3f} ms" if s >= 1e-4 else f"{s * 1e6:.2f} µs" if s >= 1e-6 else f"{s * 1e9:.1f} ns"


def bench_run_ticks(build, runner, content, drawn=False):
    """brickfall-run's ticks a second on a long game of CONTENT (a scenario set or a game folder); DRAWN
    ends the script with a shot, so that the screen is drawn all along."""
    output = subprocess.run(
        [os.path.join(build, "tests", "scenarios", "bench", "scenario-bench"), runner, "2000000", content]
        + (["drawn"] if drawn else []), check=True, capture_output=True, text=True).stdout
    return float(re.search(r"([0-9.]+) ticks a second", output).group(1))


def with_xvfb(work):
    """A private Xvfb on a display it picks itself; returns (process, display)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = ":" + pipe.readline().strip()
    return xvfb, display


def first_pictures(build, work):
    """Medians over REPETITIONS of (first picture ms, max RSS KB) for brickfall and the bare window,
    taken in turn on one Xvfb."""
    xvfb, display = with_xvfb(work)
    settings = os.path.join(work, "settings.ini")
    with open(settings, "w") as f:
        f.write(f"[screenshots]\nfolder = {work}/shots\n")
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
               BRICKFALL_SETTINGS=settings, XDG_CACHE_HOME=os.path.join(work, "cache"))
    commands = {"game": [os.path.join(build, "brickfall"), os.path.join(build, "game")],
                "bare": [os.path.join(build, "bench", "bare-window")]}
    found = {name: [] for name in commands}
    try:
        for _ in range(REPETITIONS):
            for name, command in commands.items():
                output = subprocess.run([os.path.join(build, "bench", "first-picture")] + command, env=env,
                                        check=True, capture_output=True, text=True).stdout
                m = re.search(r"first picture ([0-9.]+) ms, max RSS ([0-9]+) KB", output)
                found[name].append((float(m.group(1)), int(m.group(2))))
    finally:
        xvfb.terminate()
        xvfb.wait()
    return {name: (statistics.median(t for t, _ in runs), statistics.median(r for _, r in runs))
            for name, runs in found.items()}


CPU_SECONDS = 5


def process_cpu_ns(pid):
    """The CPU time of every thread of a process so far, in nanoseconds (schedstat's first field)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def window_thread_cpu_ns(pid):
    """The CPU time of the process's first thread so far, which runs SDL's window, in nanoseconds."""
    with open(f"/proc/{pid}/task/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def cpu_share(pid, seconds, during=None):
    """The process's share of one core over `seconds`, in percent; `during` runs meanwhile (it
    takes as long) and its result is given too."""
    before, start = process_cpu_ns(pid), time.monotonic()
    result = during() if during else time.sleep(seconds)
    after, elapsed = process_cpu_ns(pid), time.monotonic() - start
    return 100 * (after - before) / 1e9 / elapsed, result


def wait_for_window(name, env):
    return subprocess.run(["timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--name", name], env=env,
                          check=True, capture_output=True, text=True).stdout.split()[0]


def cpu_runs(build, work):
    """Medians over REPETITIONS, taken in turn on one Xvfb, of the shares of one core (percent) of:
    brickfall resting and flying at speed 0 (recorded, the default), brickfall resting unrecorded,
    the bare 200 Hz thread and the bare flying ball; the presents a second and the share of the
    window's own thread while flying."""
    xvfb, display = with_xvfb(work)
    game = os.path.join(work, "endless")
    subprocess.run([os.path.join(build, "tests", "platform", "sdl", "e2e_fixture"), "make", game, "endless"],
                   check=True, capture_output=True)
    settings = os.path.join(work, "cpu-settings.ini")
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
               BRICKFALL_SETTINGS=settings, XDG_CACHE_HOME=os.path.join(work, "cache"),
               XDG_DATA_HOME=os.path.join(work, "data"))
    watch = os.path.join(build, "tests", "platform", "sdl", "window_watch")

    def presents(window):
        return lambda: float(subprocess.run([watch, "presents", window, str(CPU_SECONDS)], env=env, check=True,
                                            capture_output=True, text=True).stdout.split()[0])

    def key(*keys):  # to the focused window, through XTest
        subprocess.run(["xdotool", "key", *keys], env=env, check=True)

    def brickfall(record, fly):
        with open(settings, "w") as f:
            f.write(f"[screenshots]\nfolder = {work}/shots\n[game]\nrecord = {record}\n")
        process = subprocess.Popen([os.path.join(build, "brickfall"), game], env=env, stderr=subprocess.DEVNULL)
        try:
            window = wait_for_window("^brickfall", env)
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
            time.sleep(2)
            resting, _ = cpu_share(process.pid, CPU_SECONDS)
            if not fly:
                return resting, None, None
            key("space")
            time.sleep(1)
            key("plus", "plus", "plus")
            time.sleep(1)
            window_before, start = window_thread_cpu_ns(process.pid), time.monotonic()
            flying, shown = cpu_share(process.pid, CPU_SECONDS, presents(window))
            window_thread.append(100 * (window_thread_cpu_ns(process.pid) - window_before) / 1e9 /
                                 (time.monotonic() - start))
            return resting, flying, shown
        finally:
            process.terminate()
            process.wait()

    def bare(program, window_name=None):
        process = subprocess.Popen([os.path.join(build, "bench", program)], env=env, stderr=subprocess.DEVNULL)
        try:
            if window_name is None:
                time.sleep(1)
                return cpu_share(process.pid, CPU_SECONDS)
            window = wait_for_window(window_name, env)
            time.sleep(1)
            return cpu_share(process.pid, CPU_SECONDS, presents(window))
        finally:
            process.terminate()
            process.wait()

    runs = {name: [] for name in ("resting", "flying", "presents", "unrecorded", "bare ticks", "bare flying",
                                  "bare presents", "flying window thread")}
    window_thread = runs["flying window thread"]  # the window's own thread while flying
    try:
        for _ in range(REPETITIONS):
            resting, flying, shown = brickfall("last", True)
            runs["resting"].append(resting)
            runs["flying"].append(flying)
            runs["presents"].append(shown)
            runs["unrecorded"].append(brickfall("off", False)[0])
            runs["bare ticks"].append(bare("bare-ticks")[0])
            share, shown = bare("bare-flying", "^bare-flying")
            runs["bare flying"].append(share)
            runs["bare presents"].append(shown)
    finally:
        xvfb.terminate()
        xvfb.wait()
    return {name: statistics.median(values) for name, values in runs.items()}


def tick_lateness(build, seconds):
    """p99.9 of each line of bench_tick_thread, run under stress-ng on every core but one when it is
    installed."""
    stress = None
    if subprocess.run(["which", "stress-ng"], capture_output=True).returncode == 0:
        stress = subprocess.Popen(["stress-ng", "--cpu", str(max(1, os.cpu_count() - 1)), "--timeout", "600"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        output = subprocess.run([os.path.join(build, "tests", "platform", "sdl", "bench_tick_thread"), str(seconds)],
                                capture_output=True, text=True).stdout
    finally:
        if stress is not None:
            stress.terminate()
            stress.wait()
    return {m.group(1).strip(): float(m.group(2)) for m in re.finditer(r"^(.*?) +median .*p99\.9 ([0-9.]+)", output, re.M)}


def main():
    build = sys.argv[1]
    context, medians = run_benchmarks(build)
    rows = []
    kinds = (("backgrounds", "the shipped backgrounds"), ("mixed", "a random mix of plain bytes and short runs"),
             ("one_byte_runs", "runs of one (values of 192 and more)"), ("runs_of_two", "runs of two"),
             ("long_runs", "long runs"))
    for key, what in kinds:
        ours = seconds(medians[f"brickfallDecodePcx/{key}"])
        plain = seconds(medians[f"plainByteLoop/{key}"])
        sdl = seconds(medians[f"sdlImageLoadPcx/{key}"])
        pillow = pillow_seconds(context[f"pictures/{key}"].split(":"))
        rows.append((f"PCX decode from memory, {what}", duration(ours),
                     f"plain byte loop {duration(plain)}; SDL2_image {duration(sdl)}; Pillow {duration(pillow)}",
                     f"{plain / ours:.1f}x, {sdl / ours:.1f}x, {pillow / ours:.1f}x",
                     "≥ 1x the loop, ≥ 4x SDL2_image, ≥ 2x Pillow"))
    rows.append(("`loadPcx` of the shipped backgrounds, read from the file as decoded",
                 duration(seconds(medians["brickfallLoadPcx/backgrounds"])),
                 f"memcpy of 64,000 bytes {duration(seconds(medians['copyOfThePixels']))}", "", ""))
    for name, what in (("blitFullScreen", "`blit` of a full screen, 320 x 199"),
                       ("blitBall", "`blit` of the ball, 6 x 6 with its transparent corners"),
                       ("findCollisionWith200Bricks", "`findCollision` of the ball in the open, 200 bricks active")):
        rows.append((what, duration(seconds(medians[name])), "", "", ""))
    game = medians["scriptedGame/200000"]["items_per_second"]
    rows.append(("a whole scripted game at speed 0, in process", f"{game / 1e6:.2f} M ticks/s", "", "", ""))
    runner = os.path.join(build, "brickfall-run")
    # BRICKFALL_RUNNER_BEFORE names an older brickfall-run, timed in turn with this one.
    before = os.environ.get("BRICKFALL_RUNNER_BEFORE")
    for content, what in (("bench", "the bench set (two levels of 100 bricks, 300-pixel paddle)"),
                          ("crowded", "200 bricks, 300-pixel paddle"),
                          (os.path.join(build, "game"), "the shipped content")):
        runs = {"now": [], "drawn": [], "before": []}
        for _ in range(REPETITIONS):
            runs["now"].append(bench_run_ticks(build, runner, content))
            runs["drawn"].append(bench_run_ticks(build, runner, content, drawn=True))
            if before:
                runs["before"].append(bench_run_ticks(build, before, content))
        ticks, drawn = statistics.median(runs["now"]), statistics.median(runs["drawn"])
        peers = f"drawn all along (a shot at the end): {drawn / 1e6:.2f} M"
        if before:
            peers += f"; {before}: {statistics.median(runs['before']) / 1e6:.2f} M"
        rows.append((f"scripted run (brickfall-run, 2,000,000 ticks), {what}", f"{ticks / 1e6:.2f} M ticks/s", peers,
                     "", "≥ 8 M ticks/s"))
    with tempfile.TemporaryDirectory() as work:
        if os.path.exists(os.path.join(build, "bench", "first-picture")) and shutil.which("Xvfb"):
            shown = first_pictures(build, work)
            (game_ms, game_kb), (bare_ms, bare_kb) = shown["game"], shown["bare"]
            rows.append(("exec to first picture in the window (Xvfb)", f"{game_ms:.0f} ms",
                         f"bare SDL program drawing a surface: {bare_ms:.0f} ms", f"{game_ms / bare_ms:.2f}x", "≤ 1.3x"))
            rows.append(("memory of the window (max RSS)", f"{game_kb / 1024:.1f} MB",
                         f"the same bare program: {bare_kb / 1024:.1f} MB", f"{game_kb / bare_kb:.2f}x", "≤ 2x"))
            if os.path.exists(os.path.join(build, "bench", "bare-flying")) and shutil.which("xdotool"):
                cpu = cpu_runs(build, work)
                rows.append(("CPU, ball resting (recorded, the default)", f"{cpu['resting']:.2f} %",
                             f"bare 200 Hz thread {cpu['bare ticks']:.2f} %; brickfall unrecorded "
                             f"{cpu['unrecorded']:.2f} %", f"{cpu['resting'] / cpu['bare ticks']:.2f}x",
                             "≤ 0.5 % of a core"))
                rows.append(("CPU, ball flying at speed 0", f"{cpu['flying']:.2f} % ({cpu['presents']:.0f} presents/s; "
                             f"the window's thread {cpu['flying window thread']:.2f} %)",
                             f"bare program sending only the changed rectangles {cpu['bare flying']:.2f} % "
                             f"({cpu['bare presents']:.0f} presents/s)", f"{cpu['flying'] / cpu['bare flying']:.2f}x",
                             "≤ 2x"))
    lateness = tick_lateness(build, 5)
    game_thread, game_thread_plain = "game's thread in lockstep", "game's thread, realtime_ticks = false"
    if game_thread in lateness:
        rows.append(("tick lateness under stress-ng on every core but one, p99.9 (the game's thread, recorded)",
                     f"{lateness[game_thread]:.2f} ms",
                     f"bare clock_nanosleep loop {lateness.get('bare clock_nanosleep loop', 0):.2f} ms; "
                     f"under SCHED_FIFO {lateness.get('bare loop under SCHED_FIFO', 0):.2f} ms; "
                     f"with realtime_ticks = false {lateness.get(game_thread_plain, 0):.2f} ms; "
                     f"the tick thread (the machine outside lockstep) {lateness.get('tick thread', 0):.2f} ms", "",
                     "< 1 ms where real-time priority is granted"))
    print("| measure | brickfall | peers in the same run | brickfall against them | goal |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
