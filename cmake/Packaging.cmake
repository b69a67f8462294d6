# What `make install` and `make package` lay out: the program, its manual
# page, an example tarvex.cfg and the licence; and the Debian package built
# from them, with the program's debug information in a package of its own.
# The test programs are never installed.
include(GNUInstallDirs)

# The manual page and the changelog go in gzip-compressed, as Debian wants
# them.
find_program(TARVEX_GZIP gzip REQUIRED)
set(manual_page_source ${CMAKE_CURRENT_SOURCE_DIR}/doc/tarvex.1)
set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/doc/tarvex.1.gz)
add_custom_command(
  OUTPUT ${manual_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
  COMMAND ${TARVEX_GZIP} -9 -n -c ${manual_page_source} > ${manual_page}
  DEPENDS ${manual_page_source}
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${manual_page})

# The maintainer of the package, named in its control file, its copyright
# file and its changelog (cmake/debian/changelog, which names it too).
set(TARVEX_MAINTAINER "the tarvex developers <tarvex@example.org>")

# The licence as Debian's machine-readable copyright file: the terms of
# LICENSE as one field, each line indented, an empty line written as " .".
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${license}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " TARVEX_LICENSE_TERMS " ${terms}")
configure_file(cmake/debian/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/doc/copyright @ONLY)

set(changelog_source ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
  COMMAND ${TARVEX_GZIP} -9 -n -c ${changelog_source} > ${changelog}
  DEPENDS ${changelog_source}
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})

# The debug information in a file of its own (cmake/split_debug.cmake):
# build/debug/.build-id/... on Linux, build-win/tarvex.exe.debug for the
# Windows zip.
set(debug_tree ${CMAKE_CURRENT_BINARY_DIR}/debug)
if(WIN32)
  set(split_debug_options)
else()
  set(split_debug_options -DREADELF=${CMAKE_READELF} -DDEBUG_TREE=${debug_tree})
endif()
add_custom_command(TARGET tarvex POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DOBJCOPY=${CMAKE_OBJCOPY} -DPROGRAM=$<TARGET_FILE:tarvex> ${split_debug_options}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/split_debug.cmake
  VERBATIM)

# `make install` installs the component program: the program as built, with
# its debug information. The package tarvex has the same files, the program
# stripped; the package tarvex-dbg has the component debug, its debug
# information, which nothing else installs.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)
install(TARGETS tarvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/tarvex.cfg.example ${CMAKE_CURRENT_BINARY_DIR}/doc/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${debug_tree}/ DESTINATION lib/debug COMPONENT debug EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tarvex-dbg COMPONENT debug EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the tarvex developers")
set(CPACK_PACKAGE_CONTACT "${TARVEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file-area database maintenance for MerrowBBS")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVEX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program debug)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tarvex)
set(CPACK_DEBIAN_DEBUG_PACKAGE_NAME tarvex-dbg)
set(CPACK_DEBIAN_DEBUG_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DEBUG_PACKAGE_DEPENDS "tarvex (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
# The summary is the synopsis of both packages; CPack indents the long text.
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "tarvex keeps the file-area database of a MerrowBBS bulletin-board system
(SysFile.Dat, SysFile.Idx) in order: it drops or hides areas whose
directory is gone or repeats another, renumbers them, makes new areas from
a TIC processor's configuration and from a directory tree such as a
CD-ROM, and sorts the areas by name or by download directory. It shows
the host file system as the DOS drives that the BBS sees in its emulator.")
set(CPACK_COMPONENT_DEBUG_DESCRIPTION
    "The debug information of /usr/bin/tarvex from the package tarvex, for
addr2line and gdb: with it installed, `addr2line -e /usr/bin/tarvex
XXXXXXXX` turns the location of a Runtime error into a source line.")
# The dependencies are the C and C++ run-time libraries and libcdio's ISO
# 9660 library; where dpkg-shlibdeps is at hand it names their packages and
# versions.
find_program(TARVEX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TARVEX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)

if(TARVEX_TESTS)
  add_test(NAME packaging.check_install
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/check_install.sh ${CMAKE_CURRENT_BINARY_DIR}
                   ${PROJECT_VERSION})
  # The packages are made from the plain build (`make package`).
  if(NOT TARVEX_SANITIZE)
    add_test(NAME packaging.check_deb
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/check_deb.sh ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endif()
