# Batched ("unity") compiles for the sanitizer build: the files of one folder are compiled together,
# up to FROSTLINE_UNITY_BATCH at a time, so the templates they all use (JSON, streams, the standard
# library, GoogleTest) are instantiated and optimised once per batch instead of once per file. Most
# of a sanitizer compile went to exactly that.
#
# CMake's own unity builds include the sources by absolute path, which makes every checkout's batch
# files differ and defeats a shared compiler cache; these include them by their path from the source
# root. Batches never cross folders, so a new file only reshuffles its own folder's batches.
#
# Every file must still compile on its own: the release preset builds without batches (and without
# the precompiled header), and `.ci/standalone` builds that. A file that cannot share a batch sets
# SKIP_UNITY_BUILD_INCLUSION; files with their own compile definitions or options compile alone.
option(FROSTLINE_UNITY "Compile the files of each folder in batches" OFF)
set(FROSTLINE_UNITY_BATCH 8 CACHE STRING "Most files compiled together in one batch")

# frostline_unity(target)
function(frostline_unity target)
  if(NOT FROSTLINE_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(folders "")
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(defs ${src} COMPILE_DEFINITIONS)
    get_source_file_property(opts ${src} COMPILE_OPTIONS)
    if(skip OR defs OR opts)
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    get_filename_component(folder ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(APPEND folders ${key})
    list(APPEND files_${key} ${src})
    set(rel_${src} ${rel})
  endforeach()
  list(REMOVE_DUPLICATES folders)

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  foreach(key IN LISTS folders)
    list(SORT files_${key})
    list(LENGTH files_${key} count)
    if(count LESS 2)
      continue()
    endif()
    # Even batches: ceil(count / size) of them, the files dealt in order.
    math(EXPR batches "(${count} + ${FROSTLINE_UNITY_BATCH} - 1) / ${FROSTLINE_UNITY_BATCH}")
    math(EXPR last "${batches} - 1")
    foreach(b RANGE ${last})
      math(EXPR first "${b} * ${count} / ${batches}")
      math(EXPR end "(${b} + 1) * ${count} / ${batches}")
      math(EXPR n "${end} - ${first}")
      list(SUBLIST files_${key} ${first} ${n} members)
      set(text "// Generated: compiles these files as one (cmake/UnityBuild.cmake).\n")
      foreach(src IN LISTS members)
        string(APPEND text "#include \"${rel_${src}}\"\n")
      endforeach()
      set(batch ${out_dir}/${key}_${b}.cpp)
      # Rewritten only when it changes, so configuring again rebuilds nothing.
      file(WRITE ${batch}.new "${text}")
      file(COPY_FILE ${batch}.new ${batch} ONLY_IF_DIFFERENT)
      file(REMOVE ${batch}.new)
      target_sources(${target} PRIVATE ${batch})
      set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
  endforeach()
  # GCC warns when a class defined in an included file holds a type from an unnamed namespace, which
  # is meant for headers; in a batch every source is an included file. Files compiled alone (the
  # release preset) still get the warning.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
