#!/usr/bin/env python3
"""Plays every level of a level file with the headless runner's automated players and prints the
tuning figures the all-levels test checks (the rules are at the top of tools/levels.txt).

    python3 tools/level_figures.py                    # all levels, seeds 1-10, both players
    python3 tools/level_figures.py --only 3,7-9 -j 4  # some levels
    python3 tools/level_figures.py --file /tmp/x.xml  # a level file not yet packaged

Per level: the greedy player's wins, the moves its median win used (or seconds of the level clock
on timed levels) and that median share of the limit, the longest end (goals met to result page, game seconds) and the
random player's losses. A level that breaks a rule is marked; the exit status is 1 when any does.
"""
import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# The rules (tests/levels/test_autoplay.cpp holds the same figures).
MAX_END = 20.0          # seconds from the goals met to the result page, every winning seed
MIN_USED = 0.5          # median share of the limit a greedy win uses
RANDOM_FROM = 3         # from this level on ...
RANDOM_LOSSES = 6       # ... the random player loses at least this many of the ten seeds

RESULT = re.compile(r"^result (\w+) score (-?\d+) stars (\d+) moves (\d+) seconds ([\d.]+) treasures (\d+) "
                    r"end ([\d.]+) limit (\d+) used ([\d.]+)")


def parse_ranges(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += range(int(a), int(b or a) + 1)
    return out


def level_count(path):
    with open(path, encoding="utf-8") as f:
        m = re.search(r'<totallevels count="(\d+)"', f.read())
    return int(m.group(1)) if m else 0


def play(runner, file, level, seed, mode):
    cmd = [runner, "--autoplay", mode, "--level", str(level), "--seed", str(seed), "--levels", file]
    out = subprocess.run(cmd, capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = RESULT.match(line)
        if m:
            return {"level": level, "seed": seed, "mode": mode, "outcome": m.group(1), "score": int(m.group(2)),
                    "stars": int(m.group(3)), "end": float(m.group(7)), "limit": int(m.group(8)),
                    "used": float(m.group(9))}
    return {"level": level, "seed": seed, "mode": mode, "outcome": "broken", "score": 0, "stars": 0, "end": 0,
            "limit": 1, "used": 0}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runner", default=os.path.join(ROOT, "build", "tilebloom-headless"))
    ap.add_argument("--file", default=os.path.join(ROOT, "assets", "chocodata.xml"))
    ap.add_argument("--only", help="levels, e.g. 3,7-9 (default: all)")
    ap.add_argument("--seeds", default="1-10")
    ap.add_argument("-j", type=int, default=8)
    ap.add_argument("--runs", action="store_true", help="also print every run")
    args = ap.parse_args()
    file = os.path.abspath(args.file)
    levels = parse_ranges(args.only) if args.only else list(range(1, level_count(file) + 1))
    seeds = parse_ranges(args.seeds)
    jobs = [(lv, s, m) for lv in levels for s in seeds for m in ("greedy", "random")]
    with concurrent.futures.ThreadPoolExecutor(args.j) as ex:
        runs = list(ex.map(lambda j: play(args.runner, file, *j), jobs))
    bad = 0
    stars = set()
    print("level limit  wins  used(med)  share(med)  end(max)  random lost  score(med)  stars")
    for lv in levels:
        mine = [r for r in runs if r["level"] == lv]
        wins = [r for r in mine if r["mode"] == "greedy" and r["outcome"] == "won"]
        rnd = [r for r in mine if r["mode"] == "random"]
        lost = sum(r["outcome"] != "won" for r in rnd)
        limit = mine[0]["limit"]
        used = statistics.median(r["used"] / max(1, r["limit"]) for r in wins) if wins else 0
        used_abs = statistics.median(r["used"] for r in wins) if wins else 0
        end = max((r["end"] for r in wins), default=0)
        score = statistics.median(r["score"] for r in wins) if wins else 0
        st = sorted({r["stars"] for r in wins})
        stars.update(st)
        faults = []
        if not wins:
            faults.append("never won")
        if wins and used < MIN_USED:
            faults.append("wins early")
        if end > MAX_END:
            faults.append("long end")
        if lv >= RANDOM_FROM and lost < RANDOM_LOSSES * len(seeds) / 10:
            faults.append("random wins")
        if any(r["outcome"] in ("broken", "unfinished") for r in mine):
            faults.append("unfinished")
        bad += bool(faults)
        print("%5d %5d %5d %9.1f %11.2f %9.1f %6d/%-5d %10d  %-6s %s"
              % (lv, limit, len(wins), used_abs, used, end, lost, len(rnd), score, ",".join(map(str, st)),
                 " ".join(faults)))
        if args.runs:
            for r in mine:
                print("      %-6s seed %2d %-8s score %6d used %5.1f end %5.1f"
                      % (r["mode"], r["seed"], r["outcome"], r["score"], r["used"], r["end"]))
    print("stars over the wins: %s" % sorted(stars))
    print("%d of %d levels break a rule" % (bad, len(levels)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
