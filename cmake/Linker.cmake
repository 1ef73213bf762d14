# Links with mold when it is installed: the sanitizer test binary carries a lot of debug information
# and the default linker spends most of an incremental rebuild on it. FROSTLINE_LINKER=default keeps
# the toolchain's own linker.
set(FROSTLINE_LINKER "mold" CACHE STRING "Linker passed to -fuse-ld= (mold, lld, gold or default)")
if(NOT FROSTLINE_LINKER STREQUAL "default")
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=${FROSTLINE_LINKER})
  check_cxx_source_compiles("int main() { return 0; }" FROSTLINE_HAS_LINKER_${FROSTLINE_LINKER})
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(FROSTLINE_HAS_LINKER_${FROSTLINE_LINKER})
    add_link_options(-fuse-ld=${FROSTLINE_LINKER})
  else()
    message(STATUS "Linker ${FROSTLINE_LINKER} not usable; linking with the toolchain's default")
  endif()
endif()
