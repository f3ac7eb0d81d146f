# The programs are built hardened, as Debian builds its own packages: stack
# protection, checked string and memory functions, and, on Linux, read-only
# relocations bound at start (relro, -z now).
option(OSTREVIN_HARDENING "Build with the distribution's hardening flags" ON)
if(NOT OSTREVIN_HARDENING)
  return()
endif()

if(MINGW)
  # What MinGW-w64 offers beyond ld's address randomisation and no-execute
  # defaults: GCC's stack protector and fortified functions, both served by
  # libssp, linked in whole (about 2.5 KB of Ostrevin.exe). Control Flow
  # Guard and a high-entropy address space are not there for 32-bit programs
  # with these tools.
  add_compile_options(-fstack-protector-strong -D_FORTIFY_SOURCE=2)
  add_link_options(-fstack-protector-strong)
elseif(NOT CMAKE_CROSSCOMPILING)
  # dpkg-buildflags' own answer, with every hardening feature, run apart
  # from the caller's DEB_* settings and home so that no user's choice reaches
  # a release. The project keeps its own optimisation, no debug information
  # (the package ships stripped) and its own mapping of file names.
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags (dpkg-dev) is needed for the hardening flags; "
      "-DOSTREVIN_HARDENING=OFF builds without them")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND env -i PATH=$ENV{PATH} HOME=/nonexistent
        DEB_BUILD_MAINT_OPTIONS=hardening=+all\ reproducible=-fixfilepath,-fixdebugpath
        DEB_CXXFLAGS_MAINT_STRIP=-g\ -O2
        ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL LDFLAGS)
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
    set(OSTREVIN_${kind} "${flags}")
  endforeach()
  message(STATUS "Hardening: ${OSTREVIN_CPPFLAGS};${OSTREVIN_CXXFLAGS};${OSTREVIN_LDFLAGS}")
endif()
