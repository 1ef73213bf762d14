# Use ccache when it is installed: rebuilds after switching branches or checkouts then cost little.
# FROSTLINE_CCACHE=OFF turns it off.
option(FROSTLINE_CCACHE "Compile through ccache when it is installed" ON)
if(FROSTLINE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(FROSTLINE_CCACHE_PROGRAM ccache)
  if(FROSTLINE_CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${FROSTLINE_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${FROSTLINE_CCACHE_PROGRAM})
  endif()
endif()
