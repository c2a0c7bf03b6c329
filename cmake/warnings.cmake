# Warnings for our own code; CI turns them into errors with -DTB_WERROR=ON.
option(TB_WERROR "Treat warnings as errors" OFF)
function(tb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  if(TB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
