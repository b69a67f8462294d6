# What `make install` and `make package` lay out: the program, its manual
# page and an example tarvex.cfg; and the Debian package built from them.
# The test programs are never installed.
include(GNUInstallDirs)

# The manual page goes in gzip-compressed, as Debian wants it.
find_program(TARVEX_GZIP gzip)
set(manual_page_source ${CMAKE_CURRENT_SOURCE_DIR}/doc/tarvex.1)
if(TARVEX_GZIP)
  set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/doc/tarvex.1.gz)
  add_custom_command(
    OUTPUT ${manual_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
    COMMAND ${TARVEX_GZIP} -9 -n -c ${manual_page_source} > ${manual_page}
    DEPENDS ${manual_page_source}
    COMMENT "Compressing the manual page"
    VERBATIM)
else()
  set(manual_page ${manual_page_source})
endif()
add_custom_target(manual_page ALL DEPENDS ${manual_page})

install(TARGETS tarvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/tarvex.cfg.example DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tarvex developers")
set(CPACK_PACKAGE_CONTACT "tarvex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file-area database maintenance for MerrowBBS")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "tarvex developers")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary is the package's synopsis; CPack indents the long text.
set(CPACK_PACKAGE_DESCRIPTION
    "tarvex keeps the file-area database of a MerrowBBS bulletin-board system
(SysFile.Dat, SysFile.Idx) in order: it drops or hides areas whose
directory is gone or repeats another, renumbers them, makes new areas from
a TIC processor's configuration and from a directory tree such as a
CD-ROM, and sorts the areas by name or by download directory. It shows
the host file system as the DOS drives that the BBS sees in its emulator.")
# The only dependencies are the C and C++ run-time libraries; where
# dpkg-shlibdeps is at hand it names their packages and versions.
find_program(TARVEX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TARVEX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)

if(TARVEX_TESTS)
  add_test(NAME packaging.check_install
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/check_install.sh ${CMAKE_CURRENT_BINARY_DIR}
                   ${PROJECT_VERSION})
endif()
