#!/usr/bin/env python3
"""Runs the bare SDL floor programs and the window game alternately on the display it is
given and prints each figure's spread (min-max over the runs, with the median) and its ratio
to the floor measured in the same round.

    DISPLAY=:9 bench/side_by_side.py [--runs N] [--build DIR] [start] [screens] [growth]

start    process start to the first presented frame, CPU spent up to it and resident memory
         on the first screen: the bare floor (build/tilebloom-floor), the floor that draws a
         first screen (--screen), the game's default start and `--level 1`.
screens  CPU and resident memory on every moving screen of the game and while playing,
         sampled for --sample seconds (20 unless told) once the screen has settled, beside
         the plain moving-screen program (tilebloom-floor --moving: every frame a clear, a
         full-window background and 14 sprites at 60 Hz), the least the title's turning ray
         burst needs (--burst), that burst program holding what the title holds and drawing
         what the title draws over the burst and what moves elsewhere (--title: textures of
         the sizes of the title's and its music bed as float samples; the floor of the
         title's memory and picture) and the bare floor's memory. Play is
         `--level 5 --autoplay --seed 1`; the board's own work is that play's CPU in the
         headless runner per second of game time.
growth   resident memory over --minutes (10 unless told) of play, every 30 s.

Start a virtual display first (Xvfb :9 -screen 0 540x960x24 &). With Mesa, the renderer is
llvmpipe (LIBGL_ALWAYS_SOFTWARE=1 forces it; LP_NUM_THREADS sets its threads); the programs
run without sound (SDL_AUDIODRIVER=dummy) unless the environment says otherwise. Every game
run has a fresh store (XDG_DATA_HOME in a temporary folder). One untimed run first fills the
game's sprite cache; --cold empties it before every game start (the very first start).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
HERE = os.path.dirname(os.path.abspath(__file__))
SHOTS = os.path.join(HERE, "..", "tools", "shots")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime


def status_mib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


def sprite_cache():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "tilebloom", "sprites")


class Run:
    """One program from its start: the first presented frame, then samples on request."""

    def __init__(self, cmd):
        self.store = tempfile.mkdtemp(prefix="tb-bench-")
        env = dict(os.environ, XDG_DATA_HOME=self.store)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.start = time.monotonic()
        self.p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
        for line in self.p.stdout:
            if line.startswith("first frame "):
                self.first = float(line.split()[2]) - self.start
                break
        else:
            self.close()
            raise RuntimeError(f"{' '.join(cmd)} showed no frame")
        self.cpu_first = cpu_seconds(self.p.pid)

    def cpu_percent(self, seconds):
        c0, t0 = cpu_seconds(self.p.pid), time.monotonic()
        time.sleep(seconds)
        return (cpu_seconds(self.p.pid) - c0) / (time.monotonic() - t0) * 100

    def rss(self):
        return status_mib(self.p.pid, "VmRSS")

    def close(self):
        self.p.terminate()
        try:
            self.p.wait(5)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()
        shutil.rmtree(self.store, ignore_errors=True)


def script(lines):
    f = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
    f.write("\n".join(lines) + "\n")
    f.close()
    return f.name


def spread(values, fmt="{:.0f}"):
    values = sorted(values)
    if not values:
        return "-"
    lo, hi, mid = fmt.format(values[0]), fmt.format(values[-1]), fmt.format(statistics.median(values))
    return f"{lo}-{hi} ({mid})" if lo != hi else lo


def start_figures(a, floor, game):
    programs = {
        "floor": floor,
        "floor --screen": floor + ["--screen"],
        "game, default start": game,
        "game --level 1": game + ["--level", "1"],
    }
    got = {k: [] for k in programs}
    for _ in range(a.runs):
        for name, cmd in programs.items():
            if a.cold and name.startswith("game"):
                # Only the game's own cache: the GL driver keeps its shaders under the same folder.
                shutil.rmtree(sprite_cache(), ignore_errors=True)
            r = Run(cmd + ["--report-first-frame"] if name.startswith("game") else cmd)
            time.sleep(a.settle)
            got[name].append((r.first * 1000, r.cpu_first, r.rss()))
            r.close()
    cache = "an empty sprite cache" if a.cold else "the sprite cache filled"
    print(f"\nFirst frame ({a.runs} runs each, min-max (median); {cache})")
    print(f"{'program':22s} {'first frame ms':>22s} {'x floor':>16s} {'CPU to it s':>18s} {'memory MiB':>18s}")
    base = got["floor"]
    for name, rows in got.items():
        ratios = [r[0] / b[0] for r, b in zip(rows, base)]
        print(f"{name:22s} {spread([r[0] for r in rows]):>22s} {spread(ratios, '{:.2f}'):>16s} "
              f"{spread([r[1] for r in rows], '{:.2f}'):>18s} {spread([r[2] for r in rows]):>18s}")


def screen_figures(a, floor, game, headless):
    target = script(["1.0 click lvl1/node"])
    wheel = script(["1.0 click SpinWheelBtn"])
    # name: (arguments, seconds after the first frame until the screen has settled)
    screens = {
        "title": (["--scene", "mainMenu"], 5),
        "map": (["--scene", "levelSelection"], 4),
        "target board": (["--scene", "levelSelection", "--input", target], 4),
        "level 1's first screen": (["--level", "1"], 5),
        "tutorial": (["--level", "1", "--input", os.path.join(SHOTS, "tutorial.txt")], 6),
        "prize wheel": (["--scene", "levelSelection", "--input", wheel], 4),
        "playing level 5": (["--level", "5", "--autoplay", "--seed", "1"], 3),
    }
    if a.only:
        screens = {k: v for k, v in screens.items() if any(o in k for o in a.only.split(","))}
    plain, burst, drawn, held, bare, got = [], [], [], [], [], {k: [] for k in screens}
    for n in range(a.runs):
        r = Run(floor + ["--moving"])
        time.sleep(a.settle)
        plain.append(r.cpu_percent(a.sample))
        r.close()
        if "title" in screens:
            r = Run(floor + ["--burst"])
            time.sleep(a.settle)
            burst.append(r.cpu_percent(a.sample))
            r.close()
            r = Run(floor + ["--title"])
            time.sleep(a.settle)
            drawn.append(r.cpu_percent(a.sample))
            held.append(r.rss())
            r.close()
        r = Run(floor)
        time.sleep(a.settle)
        bare.append(r.rss())
        r.close()
        for name, (args, settle) in screens.items():
            r = Run(game + args + ["--report-first-frame"])
            time.sleep(settle)
            cpu = r.cpu_percent(a.sample)
            got[name].append((cpu, r.rss(), status_mib(r.p.pid, "VmHWM")))
            r.close()
        print(f"round {n + 1} of {a.runs} done", file=sys.stderr)
    # The board's own work: the same play in the headless runner, CPU per second of game time.
    t0 = os.times()
    out = subprocess.run(headless + ["--level", "5", "--autoplay", "--seed", "1"], capture_output=True,
                         text=True).stdout
    t1 = os.times()
    played = float(out.split(" seconds ")[1].split()[0]) if " seconds " in out else 0
    board = ((t1.children_user - t0.children_user) + (t1.children_system - t0.children_system)) / max(
        played, 1e-9) * 100
    print(f"\nMoving screens ({a.runs} rounds, {a.sample:.0f} s sampled once each screen settled; "
          f"min-max (median))")
    print(f"plain moving-screen program: {spread(plain)} % of a core; bare floor's memory "
          f"{spread(bare)} MiB; the board's own work {board:.2f} % of a core")
    print(f"{'screen':24s} {'CPU %':>16s} {'x plain':>18s} {'memory MiB':>16s} {'x floor':>18s} "
          f"{'peak MiB':>10s}")
    if burst:
        print(f"the least the title's ray burst needs (tilebloom-floor --burst): {spread(burst)} % of a core, "
              f"{spread([b / p for b, p in zip(burst, plain)], '{:.2f}')} x plain; the title "
              f"{spread([r[0] / b for r, b in zip(got['title'], burst)], '{:.2f}')} x that")
    if drawn:
        print(f"the least the title's picture needs (tilebloom-floor --title: the burst, what stands over it "
              f"and what moves elsewhere): {spread(drawn)} % of a core, "
              f"{spread([d / p for d, p in zip(drawn, plain)], '{:.2f}')} x plain; the title "
              f"{spread([r[0] / d for r, d in zip(got['title'], drawn)], '{:.2f}')} x that")
    if held:
        print(f"the title's memory floor (tilebloom-floor --title): {spread(held)} MiB, "
              f"{spread([h / b for h, b in zip(held, bare)], '{:.2f}')} x the bare floor; the title "
              f"{spread([r[1] / h for r, h in zip(got['title'], held)], '{:.2f}')} x that")
    for name, rows in got.items():
        cpu = [r[0] / p for r, p in zip(rows, plain)]
        mem = [r[1] / b for r, b in zip(rows, bare)]
        print(f"{name:24s} {spread([r[0] for r in rows]):>16s} {spread(cpu, '{:.2f}'):>18s} "
              f"{spread([r[1] for r in rows]):>16s} {spread(mem, '{:.2f}'):>18s} "
              f"{spread([r[2] for r in rows]):>10s}")


def growth_figures(a, game):
    r = Run(game + ["--level", "5", "--autoplay", "--seed", "1", "--report-first-frame"])
    samples = []
    try:
        end = time.monotonic() + a.minutes * 60
        while time.monotonic() < end:
            time.sleep(30)
            samples.append(r.rss())
    finally:
        r.close()
    print(f"\nResident memory over {a.minutes:g} minutes of play (MiB, every 30 s):")
    print(" ".join(f"{s:.0f}" for s in samples))
    if len(samples) >= 4:
        print(f"first minute {max(samples[:2]):.1f}, last minute {max(samples[-2:]):.1f}, "
              f"highest {max(samples):.1f}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("what", nargs="*", default=["start", "screens"], choices=["start", "screens", "growth"])
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    ap.add_argument("--settle", type=float, default=2.0, help="seconds after a floor's first frame")
    ap.add_argument("--sample", type=float, default=20.0, help="seconds of CPU sampled on each screen")
    ap.add_argument("--minutes", type=float, default=10.0, help="minutes of play for growth")
    ap.add_argument("--only", help="screens whose names hold one of these words (comma separated)")
    ap.add_argument("--cold", action="store_true", help="every game start with an empty sprite cache")
    a = ap.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("set DISPLAY to the display to measure on")
    floor = [os.path.join(a.build, "tilebloom-floor")]
    game = [os.path.join(a.build, "tilebloom")]
    headless = [os.path.join(a.build, "tilebloom-headless")]
    if not a.cold:
        r = Run(game + ["--level", "1", "--report-first-frame"])  # fills the sprite cache
        time.sleep(1)
        r.close()
    print(f"renderer threads LP_NUM_THREADS={os.environ.get('LP_NUM_THREADS', 'default')}, "
          f"load average {os.getloadavg()[0]:.1f} at the start")
    if "start" in a.what:
        start_figures(a, floor, game)
    if "screens" in a.what:
        screen_figures(a, floor, game, headless)
    if "growth" in a.what:
        growth_figures(a, game)
    print(f"load average {os.getloadavg()[0]:.1f} at the end")


if __name__ == "__main__":
    main()
