#!/usr/bin/env python3
"""The window game as a player meets it: under a virtual display with real mouse
events (xdotool), a cold start, Play, the map, level 1, the goal intro's OK and one
swap. At each step the window's picture is compared with the headless runner's
picture of the same moment (same seed, the same presses at the same pixels).

Usage: window_walk.py BUILD_DIR [--keep DIR]   (exit 77: no virtual display tools)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SEED = "5"
W, H = 540, 960
# The road: (name, seconds after the start, press before the picture or None).
# A press is ("click", x, y) or ("drag", x, y, x2, y2) in pixels from the top left.
ROAD = [
    ("title", 11.0, None),
    ("map", 15.0, ("click", 270, 564)),            # Play on the title
    ("target board", 18.0, ("click", 233, 312)),   # the node of level 1
    ("goal intro", 23.0, ("click", 282, 662)),     # Play on the target board
    ("board", 25.5, ("click", 270, 705)),          # the goal intro's OK
    ("a swap", 28.5, ("drag", 338, 412, 405, 412)),  # the move the first tutorial step shows
]
# A picture matches when at most this share of its pixels differs by more than the fuzz
# (twinkles, drifting clouds and a few frames of timing between the two clocks).
FUZZ = "12%"
MOST = 0.05


def have(*tools):
    return all(shutil.which(t) for t in tools)


def differing(a, b):
    r = subprocess.run(["compare", "-metric", "AE", "-fuzz", FUZZ, a, b, "null:"],
                       capture_output=True, text=True)
    try:
        return float(r.stderr.split()[0]) / (W * H)
    except (ValueError, IndexError):
        return 1.0


def headless_pictures(build, work):
    """One headless run per moment: the presses so far, then the picture."""
    pics = {}
    script = []
    before = 0.0
    for name, at, press in ROAD:
        if press:
            # The window presses once the last picture was seen: at that picture's moment.
            t = before
            if press[0] == "click":
                script.append(f"{t:.2f} press {press[1]} {press[2]}")
                script.append(f"{t + 0.05:.2f} release {press[1]} {press[2]}")
            else:
                script.append(f"{t:.2f} drag {press[1]} {press[2]} {press[3]} {press[4]}")
        path = os.path.join(work, "input.txt")
        with open(path, "w") as f:
            f.write("\n".join(script) + "\n")
        pic = os.path.join(work, f"headless-{len(pics)}.png")
        store = os.path.join(work, f"headless-{len(pics)}.db")
        subprocess.run([os.path.join(build, "tilebloom-headless"), "--prefs", store, "--seed", SEED,
                        "--input", path, "--seconds", str(at), "--screenshot", pic],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        pics[name] = pic
        before = at
    return pics


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    if not have("Xvfb", "xdotool", "import", "compare"):
        print("window walk: skipped (needs Xvfb, xdotool and ImageMagick)")
        return 77
    work = tempfile.mkdtemp(prefix="tb-window-")
    keep = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--keep" else None
    display = None
    xvfb = game = None
    try:
        # Xvfb picks a free display itself and says which (other test runs may hold some).
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{W}x{H}x24", "-nolisten", "tcp"],
                                pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            print("window walk: the virtual display did not start")
            return 1
        display = f":{number}"
        env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_CACHE_HOME=os.path.join(work, "cache"), SDL_AUDIODRIVER="dummy")
        for _ in range(50):
            if subprocess.run(["xdotool", "getmouselocation"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        pics = headless_pictures(build, work)
        game = subprocess.Popen([os.path.join(build, "tilebloom"), "--seed", SEED], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        start = time.monotonic()
        faults = 0
        for name, at, press in ROAD:
            if press:
                if press[0] == "click":
                    subprocess.run(["xdotool", "mousemove", str(press[1]), str(press[2]), "click", "1"], env=env)
                else:
                    subprocess.run(["xdotool", "mousemove", str(press[1]), str(press[2]), "mousedown", "1"], env=env)
                    for k in range(1, 5):
                        x = press[1] + (press[3] - press[1]) * k // 4
                        y = press[2] + (press[4] - press[2]) * k // 4
                        time.sleep(0.03)
                        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=env)
                    subprocess.run(["xdotool", "mouseup", "1"], env=env)
            # The window's clock runs on its own: look for the headless picture for a while.
            best = 1.0
            shot = os.path.join(work, f"window-{name.replace(' ', '-')}.png")
            # The first picture waits for the window to open and the start-up scenes to pass.
            deadline = time.monotonic() + (45 if name == ROAD[0][0] else 15)
            while time.monotonic() < deadline:
                subprocess.run(["import", "-window", "root", shot], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                if os.path.exists(shot):
                    best = min(best, differing(shot, pics[name]))
                    if best <= MOST:
                        break
                time.sleep(0.4)
            ok = best <= MOST
            faults += 0 if ok else 1
            print(f"window {name}: {best * 100:.1f} % of the pixels differ from the headless picture"
                  f"{'' if ok else ' (fault)'}")
            sys.stdout.flush()
            if not ok:
                break
        print(f"window walk: {len(ROAD)} steps, {faults} faults, {time.monotonic() - start:.0f} s")
        return 0 if faults == 0 else 1
    finally:
        for p in (game, xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        if keep:
            shutil.copytree(work, keep, dirs_exist_ok=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
