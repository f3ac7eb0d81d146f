# The same commit built anywhere, at any time, gives the same bytes: no build
# folder, clock or user ends up in a program or a package. Time stamps that
# must exist come from SOURCE_DATE_EPOCH, by default the commit's own time:
# only where the sources are the top of their repository, since a tree
# unpacked inside another repository has no commit of its own.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(OSTREVIN_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-prefix
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      RESULT_VARIABLE not_a_checkout
      OUTPUT_VARIABLE place_in_checkout
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT not_a_checkout AND place_in_checkout STREQUAL "")
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE OSTREVIN_SOURCE_DATE_EPOCH
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(NOT OSTREVIN_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(WARNING "Not the top of a git checkout and SOURCE_DATE_EPOCH is not set: "
      "package time stamps fall back to 1980-01-01.")
    set(OSTREVIN_SOURCE_DATE_EPOCH 315532800)
  endif()
endif()

# Source and build folders appear in the objects only as relative names. The
# build folder is mapped last, so it wins where it lies inside the sources.
add_compile_options(
  $<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>
  $<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>)

# The PE header's time stamp is the link time unless asked otherwise.
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
