# Precompiles the standard and third-party headers that nearly every file parses (JSON, GLM, and the
# test frameworks for the tests): parsing them was a third of each file's compile time. Only outside
# headers go in, so editing our own headers never rebuilds the precompiled one.
# Each file must still compile on its own: the release preset builds with FROSTLINE_PCH=OFF.
option(FROSTLINE_PCH "Precompile the standard and third-party headers" ON)

set(FROSTLINE_PCH_HEADERS
  <algorithm> <array> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  <nlohmann/json.hpp>)

# ccache caches files built with a precompiled header only with this sloppiness (time macros and
# defines in the source cannot be seen through the header); the file mtimes/ctimes are sloppy too,
# as in the shared configuration. Set for this project's compiles only.
if(FROSTLINE_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# frostline_pch(target [HEADERS extra...] [REUSE_FROM other])
function(frostline_pch target)
  if(NOT FROSTLINE_PCH)
    return()
  endif()
  cmake_parse_arguments(PCH "" "REUSE_FROM" "HEADERS" ${ARGN})
  if(PCH_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${PCH_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${FROSTLINE_PCH_HEADERS} ${PCH_HEADERS})
  endif()
endfunction()
