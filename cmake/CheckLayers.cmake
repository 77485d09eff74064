# The layers include only downwards: core/ knows neither Qt nor any layer above it,
# platform/ knows neither gui/ nor app/, gui/ does not know app/. The configure step
# fails on the sources and headers that break this, naming them.

# Every source and header under a layer folder (absolute paths).
function(vel_layer_files out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Fails when a file under `dir` has an #include line matching `regex`.
function(vel_forbid_includes dir regex what)
  vel_layer_files(files ${dir})
  set(offenders)
  foreach(f ${files})
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*${regex}")
    if(hits)
      list(APPEND offenders ${f})
    endif()
  endforeach()
  if(offenders)
    message(FATAL_ERROR "${dir}/ must not include ${what}: ${offenders}")
  endif()
endfunction()

vel_forbid_includes(core "[<\"](Q[A-Za-z]+|Qt[A-Za-z]*/)" "Qt headers")
vel_forbid_includes(core "\"(platform|gui|app)/" "platform/, gui/ or app/")
vel_forbid_includes(platform "\"(gui|app)/" "gui/ or app/")
vel_forbid_includes(gui "\"app/" "app/")
