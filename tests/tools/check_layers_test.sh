#!/usr/bin/env bash
# The layer check passes a tree that keeps the rules and fails on each kind of forbidden include.
set -u
check="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/tools" "$root/engine" "$root/levels" "$root/platform" "$root/app"
printf 'engine -> levels/WinningConditions.h: the board reports goal counts to the goal tracker\n' > "$root/tools/layers.txt"
printf 'app -> *: start-up wires everything\n' >> "$root/tools/layers.txt"
printf '#include "platform/core.h"\n#include "engine/Board.h"\n' > "$root/engine/Board.h"
printf '#include "levels/WinningConditions.h"\n' > "$root/engine/Board.cpp"
printf '#include "engine/Board.h"\n#include "levels/NewUserHelp.h"\n' > "$root/app/bootstrap.cpp"
failures=0
expect() {  # expect pass|fail description [text the output must hold]
    if python3 "$check" --root "$root" > "$root/out.txt"; then got=pass; else got=fail; fi
    if [ "$got" != "$1" ]; then
        echo "FAIL: $2: expected $1, got $got"; cat "$root/out.txt"; failures=$((failures + 1))
    elif [ -n "${3:-}" ] && ! grep -qF "$3" "$root/out.txt"; then
        echo "FAIL: $2: the output does not say '$3'"; cat "$root/out.txt"; failures=$((failures + 1))
    else
        echo "ok: $2"
    fi
}
expect pass "an allowed header and the assembly layer's wildcard"
printf '#include "engine/Board.h"\n' > "$root/levels/Goals.cpp"
expect fail "a source include with no rule"
rm "$root/levels/Goals.cpp"
printf '#include "levels/WinningConditions.h"\n\n#include "levels/LevelVO.h"\n' > "$root/engine/Board.cpp"
expect fail "another header of an allowed folder needs its own line, named at its own line" \
    "engine/Board.cpp:3: includes levels/LevelVO.h"
printf '#include "levels/WinningConditions.h"\n' > "$root/engine/Board.cpp"
printf '#include "levels/LevelVO.h"\n' > "$root/engine/Record.h"
expect fail "a header reaching into another folder"
rm "$root/engine/Record.h"
printf '#include "../levels/LevelVO.h"\n' > "$root/engine/Record.cpp"
expect fail "an include that climbs out of its folder" "engine/Record.cpp:1"
rm "$root/engine/Record.cpp"
printf '#include "engine/Board.h"\n' > "$root/platform/render.cpp"
expect fail "the platform including game code"
rm "$root/platform/render.cpp"
printf '#include "platform/backend/headless/headless.h"\n' > "$root/engine/Shot.cpp"
expect fail "game code picking a backend" "engine/Shot.cpp:1"
rm "$root/engine/Shot.cpp"
printf '#include "platform/backend/sdl/window.h"\n' >> "$root/app/bootstrap.cpp"
expect pass "the start-up picking a backend"
printf '#include "engine/Board.h"\n#include "levels/NewUserHelp.h"\n' > "$root/app/bootstrap.cpp"
printf 'engine -> levels/Note.h: no include uses it\n' >> "$root/tools/layers.txt"
expect fail "a line that no include uses" "tools/layers.txt:3"
sed -i '$d' "$root/tools/layers.txt"
printf 'engine -> *: only the assembly layers may\n' >> "$root/tools/layers.txt"
expect fail "a wildcard outside the assembly layers"
sed -i '$d' "$root/tools/layers.txt"
printf 'engine levels: no arrow\n' >> "$root/tools/layers.txt"
expect fail "a malformed rule"
exit $failures
