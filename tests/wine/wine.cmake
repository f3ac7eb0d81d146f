# Runs the Windows build's tests under Wine: one fresh 32-bit prefix per test
# run, made by a setup fixture and shut down by a cleanup fixture.
set(WINE_TEST_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(WINE_TEST_ENVIRONMENT WINEPREFIX=${WINE_TEST_PREFIX} WINEARCH=win32 WINEDEBUG=-all)

add_test(NAME wine_prefix_setup
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/prefix.sh setup ${WINE_TEST_PREFIX})
add_test(NAME wine_prefix_cleanup
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/prefix.sh cleanup ${WINE_TEST_PREFIX})
set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix)
set_tests_properties(wine_prefix_cleanup PROPERTIES FIXTURES_CLEANUP wine_prefix)

function(wine_tests)
  set_tests_properties(${ARGN} PROPERTIES
    FIXTURES_REQUIRED wine_prefix
    ENVIRONMENT "${WINE_TEST_ENVIRONMENT}"
    TIMEOUT 120)
endfunction()
