# Installation: the libraries, the headers under include/zqwrev/<folder>/, the CMake package
# (find_package(zqwrev) gives zqwrev::zqwrev with the host libraries and platform behind it)
# and a pkg-config file.

include(CMakePackageConfigHelpers)

set(ZQW_INSTALL_TARGETS zqwtext zqwwin zqwafx zqwkits zqwutil zqwflat zqwres zqwrev)
foreach(t IN LISTS ZQW_INSTALL_TARGETS)
  target_include_directories(${t} INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zqwrev>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zqwrev/platform>)
endforeach()

install(TARGETS ${ZQW_INSTALL_TARGETS} zqw_warnings EXPORT zqwrevTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Module headers keep their folder: include/zqwrev/store/TaxRev.h and so on.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/zqwrev/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zqwrev
  FILES_MATCHING PATTERN "*.h")
# The platform's and the host's own headers sit beside them.
foreach(dir platform/text/include platform/win/include platform/afx/include platform/kits/include)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zqwrev/platform
    FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/hostlibs/util/include/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zqwrev/platform
  FILES_MATCHING PATTERN "*.h")

install(EXPORT zqwrevTargets NAMESPACE zqwrev:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/zqwrev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/zqwrevConfig.cmake.in
  ${PROJECT_BINARY_DIR}/zqwrevConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/zqwrev)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zqwrevConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zqwrevConfig.cmake ${PROJECT_BINARY_DIR}/zqwrevConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/zqwrev)

configure_file(${PROJECT_SOURCE_DIR}/cmake/zqwrev.pc.in ${PROJECT_BINARY_DIR}/zqwrev.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zqwrev.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
