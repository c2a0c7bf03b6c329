#!/usr/bin/env bash
# The layer check passes a tree that keeps the rules and fails on each kind of forbidden include.
set -u
check="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/tools" "$root/engine" "$root/levels" "$root/platform"
printf 'engine -> levels: the board reports goal counts to the goal tracker\n' > "$root/tools/layers.txt"
printf '#include "platform/core.h"\n#include "engine/Board.h"\n' > "$root/engine/Board.h"
printf '#include "levels/WinningConditions.h"\n' > "$root/engine/Board.cpp"
failures=0
expect() {  # expect pass|fail description
    if python3 "$check" --root "$root" > "$root/out.txt"; then got=pass; else got=fail; fi
    if [ "$got" != "$1" ]; then
        echo "FAIL: $2: expected $1, got $got"; cat "$root/out.txt"; failures=$((failures + 1))
    else
        echo "ok: $2"
    fi
}
expect pass "an allowed include"
printf '#include "engine/Board.h"\n' > "$root/levels/Goals.cpp"
expect fail "a source include with no rule"
rm "$root/levels/Goals.cpp"
printf '#include "levels/LevelVO.h"\n' > "$root/engine/Record.h"
expect fail "a header reaching into another folder"
rm "$root/engine/Record.h"
printf '#include "engine/Board.h"\n' > "$root/platform/render.cpp"
expect fail "the platform including game code"
rm "$root/platform/render.cpp"
printf 'engine levels: no arrow\n' >> "$root/tools/layers.txt"
expect fail "a malformed rule"
exit $failures
