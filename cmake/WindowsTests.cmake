# The test programs of the Windows build: the integration tests, built with
# the cross compiler against a GoogleTest built from the distribution's
# sources (/usr/src/googletest) by the same toolchain, with the Windows side
# of the harness. They run under Wine: tests/windows/run_tests.sh. The unit
# tests stay Linux-only: they test pure functions, which the Windows build
# shares.
set(TARVEX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for the Windows tests")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TARVEX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest is not held to this project's warning flags.
set_property(TARGET gtest gtest_main PROPERTY COMPILE_OPTIONS "")

# What needs Linux throughout stays out: the harness's POSIX side, and
#   interruption_test.cpp     signals sent to a run
#   crash_safety_test.cpp     kills and power cuts at the fault points of the POSIX layer
#   permissions_test.cpp      runs as the user nobody
#   failure_message_test.cpp  runs as nobody, a file size limit
#   full_disk_test.cpp        a file size limit, a tmpfs that fills
#   system_lock_test.cpp      fanotify, a directory symlink, runs as nobody
#   odd_trees_test.cpp        FIFOs, devices, link loops, names in no encoding
#   crash_safety_test.cpp     the fault points of the POSIX layer, a kill
#   read_denial.cpp, open_hold.cpp   fanotify
#   small_file_system.cpp     a tmpfs in a mount namespace
# The last three have a Windows side that is never available, so that the
# tests that use them skip themselves; single tests skip themselves with
# SKIP_ON_WINDOWS (tests/support/skip_on_windows.h).
set(linux_only "_posix|/interruption_test|/permissions_test|/failure_message_test|/full_disk_test|/system_lock_test")
string(APPEND linux_only "|/odd_trees_test|/crash_safety_test|/read_denial|/open_hold|/small_file_system")
file(GLOB integration_test_sources CONFIGURE_DEPENDS tests/integration/*.cpp tests/support/*.cpp)
list(FILTER integration_test_sources EXCLUDE REGEX "(${linux_only})\\.cpp$")
add_executable(integration_tests ${integration_test_sources})
target_include_directories(integration_tests PRIVATE tests)
# The program under test is the tarvex.exe beside the test program.
target_link_libraries(integration_tests PRIVATE gtest_main)
target_link_options(integration_tests PRIVATE -static)
add_dependencies(integration_tests tarvex)
