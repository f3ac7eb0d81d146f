# What users take home. The Windows build installs one flat folder, as a
# portable utility is expected to be, and packs it as a zip; the native build
# installs ostrevin-cli with its manual page, license and bash completion,
# packed as a Debian package. Installed programs are stripped (cmake --install --strip, and
# always in the packages).
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

# strip writes the current time into a PE header unless SOURCE_DATE_EPOCH is
# set, so the install step sets it for the strip it runs.
install(CODE "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${OSTREVIN_SOURCE_DATE_EPOCH})
endif()")

if(WIN32)
  # Notes a Windows user reads in Notepad: CRLF line ends.
  configure_file(${packaging}/README.txt ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS Ostrevin ostrevin-cli RUNTIME DESTINATION . COMPONENT Ostrevin)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION . COMPONENT Ostrevin)
else()
  # Debian keeps manual pages and changelogs compressed, without a time stamp.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  configure_file(${PROJECT_SOURCE_DIR}/docs/ostrevin-cli.1.in ${PROJECT_BINARY_DIR}/ostrevin-cli.1 @ONLY)
  set(manual ${PROJECT_BINARY_DIR}/ostrevin-cli.1.gz)
  set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${manual}
    COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${GZIP_PROGRAM} ${PROJECT_BINARY_DIR}/ostrevin-cli.1 ${manual}
    DEPENDS ${PROJECT_BINARY_DIR}/ostrevin-cli.1 VERBATIM)
  add_custom_command(OUTPUT ${changelog}
    COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${GZIP_PROGRAM} ${packaging}/changelog ${changelog}
    DEPENDS ${packaging}/changelog VERBATIM)
  add_custom_target(release_documents ALL DEPENDS ${manual} ${changelog})

  set(docdir ${CMAKE_INSTALL_DATADIR}/doc/ostrevin-cli)
  install(TARGETS ostrevin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${docdir} RENAME copyright)
  install(FILES ${changelog} DESTINATION ${docdir})
  install(FILES ${packaging}/ostrevin-cli.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ostrevin-cli)
endif()

set(CPACK_PACKAGE_NAME Ostrevin)
set(CPACK_PACKAGE_VENDOR "The Ostrevin authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password generator exact to the bit, for scripts and audits")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_OSTREVIN_EPOCH ${OSTREVIN_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package-config.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_PACKAGE_FILE_NAME Ostrevin-${PROJECT_VERSION}-win32)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_PACKAGE_NAME ostrevin-cli)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Ostrevin authors <ostrevin@example.org>")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ostrevin.example.org/")
  # The summary above is the first line; this is the long description.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ostrevin-cli prints the batch of passwords that the Ostrevin dialog for
Windows makes from a tick count and its settings: random-number method,
Simple or Advanced mode, key set, case, length and quantity. The same tick
and settings always give the same passwords, on every system, so scripts
and audits can reproduce any batch exactly.

A batch is fully determined by a 32-bit tick count: whatever their length,
its passwords carry at most 32 bits of unpredictability. For strong
passwords, use a generator that draws from the system's cryptographic
random source.")
endif()

include(CPack)
