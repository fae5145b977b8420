# Run on every build (cmake -P): writes the version and the current commit into OUTPUT. The file is
# rewritten only when they change, so an unchanged tree rebuilds nothing.
set(TATER_COMMIT "unknown")
find_program(GIT_PROGRAM git)
if(GIT_PROGRAM)
  execute_process(COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} rev-parse --short=10 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND commit)
    set(TATER_COMMIT ${commit})
    execute_process(COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} diff-index --quiet HEAD --
      RESULT_VARIABLE modified ERROR_QUIET)
    if(modified)
      string(APPEND TATER_COMMIT "-modified")
    endif()
  endif()
endif()
set(TATER_VERSION ${VERSION})
configure_file(${SOURCE_DIR}/cmake/BuildInfo.cpp.in ${OUTPUT} @ONLY)
