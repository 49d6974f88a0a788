#!/usr/bin/python3
"""report.py BUILD_DIR: runs the benchmarks built in BUILD_DIR and prints their figures as a
Markdown table, each beside its peer measured in the same run: SDL2_image's PCX reader (inside
brickfall-bench), Pillow's (timed here on the same files) and the scripted-run target. Pillow is
Debian's python3-pil, hence /usr/bin/python3. bench/report builds what it needs and runs this."""

import io
import json
import os
import re
import statistics
import subprocess
import sys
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


def bench_run_ticks(build):
    output = subprocess.run(
        [os.path.join(build, "tests", "scenarios", "bench", "scenario-bench"), os.path.join(build, "brickfall-run")],
        check=True, capture_output=True, text=True).stdout
    return float(re.search(r"([0-9.]+) ticks a second", output).group(1))


def duration(s):
    return f"{s * 1e3:.3f} ms" if s >= 1e-4 else f"{s * 1e6:.2f} µs" if s >= 1e-6 else f"{s * 1e9:.1f} ns"


def ratio(ours, theirs):
    return f"{theirs / ours:.1f}x faster" if theirs >= ours else f"{ours / theirs:.1f}x slower"


def main():
    build = sys.argv[1]
    context, medians = run_benchmarks(build)
    rows = []
    for key, what in (("backgrounds", "decode a shipped 320 x 200 background from memory"),
                      ("one_byte_runs", "decode the worst case, 320 x 200 runs of one, from memory")):
        ours = seconds(medians[f"brickfallDecodePcx/{key}"])
        sdl = seconds(medians[f"sdlImageLoadPcx/{key}"])
        pillow = pillow_seconds(context[f"pictures/{key}"].split(":"))
        rows.append((what, duration(ours), f"SDL2_image `IMG_LoadPCX_RW` {duration(sdl)}", ratio(ours, sdl)))
        rows.append(("", "", f"Pillow `Image.open().load()` {duration(pillow)}", ratio(ours, pillow)))
        loaded = seconds(medians[f"brickfallLoadPcx/{key}"])
        rows.append((f"`loadPcx`: the same, read from its file as it is decoded", duration(loaded), "", ""))
    for name, what in (("blitFullScreen", "`blit` of a full screen, 320 x 199"),
                       ("blitBall", "`blit` of the ball, 6 x 6 with its transparent corners"),
                       ("findCollisionWith200Bricks", "`findCollision` of the ball in the open, 200 bricks active")):
        rows.append((what, duration(seconds(medians[name])), "", ""))
    game = medians["scriptedGame/200000"]["items_per_second"]
    ticks = bench_run_ticks(build)
    rows.append(("a whole scripted game at speed 0, in process", f"{game / 1e6:.2f} M ticks/s", "", ""))
    rows.append(("`bench-run`: brickfall-run, 2,000,000 ticks at speed 0", f"{ticks / 1e6:.2f} M ticks/s",
                 "target 5 M ticks/s", f"{ticks / 5e6:.1f}x the target"))
    print("| measure | brickfall | peer in the same run | brickfall is |")
    print("|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
