#!/usr/bin/env python3
"""Runs the bare SDL floor program and the game alternately on the display it is given
and prints the medians of each and their ratio: process start to the first presented
frame, CPU spent up to it, resident memory on the first screen, and CPU on that screen
at rest.

    DISPLAY=:9 bench/side_by_side.py [--runs N] [--build DIR]

Start a virtual display first (Xvfb :9 -screen 0 600x1000x24 &). With Mesa, the
renderer is llvmpipe (LIBGL_ALWAYS_SOFTWARE=1 forces it); the game runs without sound
(SDL_AUDIODRIVER=dummy) unless the environment says otherwise.

The game keeps its drawn sprites under the cache directory: one untimed run first fills
it, so the figures are those of a usual start. --cold empties the game's sprite
cache (the very first start). --screen also runs the floor program that draws a first
screen like the game's (build/tilebloom-floor --screen) and gives the game's ratio to it:
what the renderer itself costs for drawing a screen, told from what the game adds.
"""
import argparse
import os
import statistics
import subprocess
import shutil
import sys
import time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def sprite_cache():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "tilebloom", "sprites")


def run(cmd, settle, idle):
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    start = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    try:
        for line in p.stdout:
            if line.startswith("first frame "):
                first = float(line.split()[2]) - start
                break
        else:
            raise RuntimeError(f"{cmd[0]} showed no frame")
        cpu_first = cpu_seconds(p.pid)
        time.sleep(settle)
        rss = rss_mib(p.pid)
        c0 = cpu_seconds(p.pid)
        time.sleep(idle)
        idle_cpu = (cpu_seconds(p.pid) - c0) / idle * 100
        return first * 1000, cpu_first, rss, idle_cpu
    finally:
        p.terminate()
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    ap.add_argument("--settle", type=float, default=2.0, help="seconds after the first frame before measuring")
    ap.add_argument("--idle", type=float, default=3.0, help="seconds of resting CPU measured")
    ap.add_argument("--cold", action="store_true", help="every game run starts with an empty sprite cache")
    ap.add_argument("--screen", action="store_true", help="also run the floor that draws a screen")
    a = ap.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("set DISPLAY to the display to measure on")
    floor = [os.path.join(a.build, "tilebloom-floor")]
    game = [os.path.join(a.build, "tilebloom"), "--level", "1", "--report-first-frame"]
    screen = floor + ["--screen"]
    results = {"floor": [], "game": [], "screen": []}
    if not a.cold:
        run(game, 0.5, 0.1)  # fills the sprite cache
    for _ in range(a.runs):
        results["floor"].append(run(floor, a.settle, a.idle))
        if a.screen:
            results["screen"].append(run(screen, a.settle, a.idle))
        if a.cold:
            # Only the game's own cache: the GL driver keeps its shaders under the same directory.
            shutil.rmtree(sprite_cache(), ignore_errors=True)
        results["game"].append(run(game, a.settle, a.idle))
    names = ["first frame (ms)", "CPU to first frame (s)", "resident memory (MiB)", "idle CPU (% of a core)"]
    cache = "an empty sprite cache" if a.cold else "the sprite cache filled"
    extra = f" {'screen':>10s} {'ratio':>8s}" if a.screen else ""
    print(f"{'figure':26s} {'game':>10s} {'floor':>10s} {'ratio':>8s}{extra}   ({a.runs} runs each, medians; {cache})")
    for i, n in enumerate(names):
        g = statistics.median(r[i] for r in results["game"])
        f = statistics.median(r[i] for r in results["floor"])
        ratio = f"{g / f:8.2f}" if f > 0 else "       -"
        line = f"{n:26s} {g:10.1f} {f:10.1f} {ratio}"
        if a.screen:
            d = statistics.median(r[i] for r in results["screen"])
            line += f" {d:10.1f} " + (f"{g / d:8.2f}" if d > 0 else "       -")
        print(line)


if __name__ == "__main__":
    main()
