#!/usr/bin/env python3
"""Writes the packaged level file assets/chocodata.xml from the level list tools/levels.txt.

    python3 tools/gen_levels.py           # regenerate
    python3 tools/gen_levels.py --check   # fail when the level file is not what the list gives

The list format is described at the top of tools/levels.txt. The game's own
validator (levels/LevelValidator) has the final word: the level tests run it
over the generated file. This script only catches slips in the list itself.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

PANELS = {".": 0, "x": 1, "f": 2, "l": 3, "r": 4, "g": 5, "i": 6, "o": 7, "b": 8}
SPECIALS = {"-": 1, "|": 2, "*": 3, "@": 4, "~": 5}
TOKEN = re.compile(r"^([.xflrgiob])([1-3])?([-|*@~])?$")
TUTORIAL_LEVELS = {1, 2, 3, 4, 5, 6, 9, 14, 17, 23}

# The moves the first tutorial steps ask for: (level, mover, target, cells that
# must then share the mover's colour, cells that must not). Cells are (x, y),
# y counted from the bottom row.
TUTORIAL_MOVES = [
    (1, (4, 4), (5, 4), [(5, 5), (5, 6)], []),
    (1, (2, 2), (2, 1), [(1, 1), (3, 1)], []),
    (2, (3, 4), (3, 3), [(1, 3), (2, 3), (4, 3), (3, 0), (3, 1)], [(3, 2)]),
    (3, (2, 4), (2, 3), [(2, 1), (2, 2), (3, 3), (4, 3), (4, 1), (5, 1)], [(3, 1), (1, 1)]),
    (4, (4, 5), (4, 4), [(2, 4), (3, 4), (5, 4), (6, 4)], []),
]


class ListError(Exception):
    pass


class Level:
    def __init__(self, number, line):
        self.number = number
        self.line = line
        self.colours = None
        self.score = ""
        self.moves = ""
        self.time = ""
        self.treasures = ""
        self.collect = ""
        self.tutorial = False
        self.board = []          # rows of tokens, top row first
        self.preset_colours = []  # rows of digit strings, top row first


def fail(line, text):
    raise ListError("levels.txt line %d: %s" % (line, text))


def read_list(path):
    levels = []
    current = None
    grid = None  # the list the indented lines go to
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for no, raw in enumerate(lines, 1):
        text = raw.split("#", 1)[0].rstrip()
        if not text.strip():
            grid = None
            continue
        if text[0] in " \t":
            if grid is None:
                fail(no, "an indented line outside a board or colour grid")
            grid.append((no, text.split()))
            continue
        grid = None
        words = text.split()
        key, args = words[0], words[1:]
        if key == "level":
            if len(args) != 1 or not args[0].isdigit():
                fail(no, "write: level <number>")
            number = int(args[0])
            if number != len(levels) + 1:
                fail(no, "level %d follows level %d; levels are numbered without gaps" % (number, len(levels)))
            current = Level(number, no)
            levels.append(current)
            continue
        if current is None:
            fail(no, "a key before the first level")
        if key == "colours":
            current.colours = int(args[0])
        elif key == "score":
            current.score = str(int(args[0]))
        elif key == "stars":
            current.score = "%dX" % int(args[0])
        elif key == "moves":
            current.moves = str(int(args[0]))
        elif key == "time":
            current.time = str(int(args[0]))
        elif key == "treasures":
            if len(args) != 2:
                fail(no, "write: treasures <count> <on board at once>")
            current.treasures = "%d_%d" % (int(args[0]), int(args[1]))
        elif key == "collect":
            current.collect = "_".join(str(int(a)) for a in args)
        elif key == "tutorial":
            current.tutorial = True
        elif key == "board":
            grid = current.board
        elif key == "presetcolours":
            grid = current.preset_colours
        else:
            fail(no, "unknown key %r" % key)
    return levels


def build_board(level):
    if not level.board:
        fail(level.line, "level %d has no board" % level.number)
    width = len(level.board[0][1])
    panels, strength, specials = [], [], []
    for no, tokens in level.board:
        if len(tokens) != width:
            fail(no, "this row has %d cells, the first row %d" % (len(tokens), width))
        p = s = c = ""
        for t in tokens:
            m = TOKEN.match(t)
            if not m:
                fail(no, "cell %r is not a panel letter with optional strength and special" % t)
            p += str(PANELS[m.group(1)])
            s += m.group(2) or "1"
            c += str(SPECIALS[m.group(3)]) if m.group(3) else "0"
        panels.append(p)
        strength.append(s)
        specials.append(c)
    height = len(panels)
    if not (5 <= width <= 9 and 5 <= height <= 9):
        fail(level.line, "level %d: board %dx%d; boards are 5 to 9 cells on a side" % (level.number, width, height))
    colours = None
    if level.tutorial:
        if level.preset_colours:
            if len(level.preset_colours) != height:
                fail(level.line, "level %d: presetcolours has %d rows, the board %d"
                     % (level.number, len(level.preset_colours), height))
            colours = []
            for no, tokens in level.preset_colours:
                row = "".join(tokens)
                if len(row) != width or not row.isdigit():
                    fail(no, "a preset colour row is %d digits, one per cell" % width)
                colours.append(row)
        else:
            colours = ["0" * width] * height
    elif level.preset_colours:
        fail(level.line, "level %d: preset colours are only used on tutorial levels" % level.number)
    return panels, strength, specials, colours


def check_level(level, board):
    if level.colours is None or not 3 <= level.colours <= 7:
        fail(level.line, "level %d: colours must be 3 to 7" % level.number)
    if level.tutorial and level.number not in TUTORIAL_LEVELS:
        fail(level.line, "level %d has no tutorial steps" % level.number)
    if level.number in TUTORIAL_LEVELS and not level.tutorial:
        fail(level.line, "level %d has tutorial steps; mark it tutorial" % level.number)
    if level.time and level.moves:
        fail(level.line, "level %d: a timed level takes no move limit" % level.number)
    if not level.time and not level.moves:
        fail(level.line, "level %d: give moves or time" % level.number)
    if not level.score:
        fail(level.line, "level %d: give a score target or a stars scale" % level.number)
    panels, _, _, colours = board
    if colours:
        check_tutorial_colours(level, panels, colours)


def check_tutorial_colours(level, panels, colours):
    height, width = len(colours), len(colours[0])

    def at(grid, x, y):
        return grid[height - 1 - y][x]

    for y in range(height):
        for x in range(width):
            c = at(colours, x, y)
            if c == "0":
                continue
            if x + 2 < width and at(colours, x + 1, y) == c == at(colours, x + 2, y):
                fail(level.line, "level %d: preset colours make a line at (%d,%d)" % (level.number, x, y))
            if y + 2 < height and at(colours, x, y + 1) == c == at(colours, x, y + 2):
                fail(level.line, "level %d: preset colours make a line at (%d,%d)" % (level.number, x, y))
    for lv, mover, target, same, other in TUTORIAL_MOVES:
        if lv != level.number:
            continue
        want = at(colours, *mover)
        if want == "0" or at(colours, *target) == want:
            fail(level.line, "level %d: the tutorial move %s -> %s changes nothing" % (lv, mover, target))
        for cell in same:
            if at(colours, *cell) != want:
                fail(level.line, "level %d: tutorial cell %s needs colour %s" % (lv, cell, want))
        for cell in other:
            if at(colours, *cell) == want:
                fail(level.line, "level %d: tutorial cell %s must not have colour %s" % (lv, cell, want))


def render(levels):
    boards = {}   # content -> id
    order = []
    level_lines = []
    for level in levels:
        board = build_board(level)
        check_level(level, board)
        key = tuple(tuple(part) if part else None for part in board)
        if key not in boards:
            boards[key] = "b%d" % (len(boards) + 1)
            order.append((boards[key], board))
        attrs = [
            ("activeObj", str(level.colours)),
            ("bid", boards[key]),
            ("score", level.score),
            ("moves", level.moves),
            ("timebase", level.time),
            ("treasures", level.treasures),
            ("collecttarget", level.collect),
        ]
        if level.tutorial:
            attrs.append(("showhelp", "1"))
        level_lines.append("  <lv%d %s/>" % (level.number, " ".join('%s="%s"' % a for a in attrs)))
    out = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!-- Generated by tools/gen_levels.py from tools/levels.txt: edit the list and run the script again. -->",
        '<choco boards="%d">' % len(order),
        '  <totallevels count="%d"/>' % len(levels),
    ]
    out += level_lines
    for bid, (panels, strength, specials, colours) in order:
        out.append("  <%s>" % bid)
        for i in range(len(panels)):
            row = '    <row panels="%s" pStrength="%s" piecpowerary="%s"' % (panels[i], strength[i], specials[i])
            if colours:
                row += ' pieceColor="%s"' % colours[i]
            out.append(row + "/>")
        out.append("  </%s>" % bid)
    out.append("</choco>")
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--input", default=os.path.join(HERE, "levels.txt"))
    ap.add_argument("--output", default=os.path.join(ROOT, "assets", "chocodata.xml"))
    ap.add_argument("--check", action="store_true", help="compare with the existing file instead of writing")
    args = ap.parse_args()
    try:
        text = render(read_list(args.input))
    except (ListError, ValueError, IndexError) as e:
        print(e, file=sys.stderr)
        return 1
    if args.check:
        try:
            with open(args.output, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            print("%s is out of date; run tools/gen_levels.py" % args.output, file=sys.stderr)
            return 1
        return 0
    os.makedirs(os.path.dirname(args.output), exist_ok=True)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %s" % args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
