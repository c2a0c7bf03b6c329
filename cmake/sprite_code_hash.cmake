# Writes OUT, a header naming a hash of the files that draw the sprites: pictures kept
# from an earlier build are read back only while this drawing code is unchanged.
# Run as: cmake -DFILES="a|b|..." -DOUT=path -P sprite_code_hash.cmake
string(REPLACE "|" ";" _files "${FILES}")
list(SORT _files)
set(_all "")
foreach(_f IN LISTS _files)
  file(SHA256 "${_f}" _h)
  string(APPEND _all "${_h}")
endforeach()
string(SHA256 _v "${_all}")
string(SUBSTRING "${_v}" 0 16 _v)
file(WRITE "${OUT}.new" "#pragma once\n// Generated: a hash of the sprite drawing code.\n#define TB_SPRITE_CODE_HASH \"${_v}\"\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
