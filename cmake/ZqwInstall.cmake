# Installation: the shared libraries, the public headers under include/zqwrev/, the CMake
# package (find_package(zqwrev) gives zqwrev::zqwrev with the host libraries and platform
# behind it) and a pkg-config file. The object cores and the warnings target stay in the
# build tree.

include(CMakePackageConfigHelpers)

set(ZQW_INSTALL_TARGETS zqwtext zqwwin zqwafx zqwkits zqwhostif zqwutil zqwflat zqwres zqwrev)
foreach(t IN LISTS ZQW_INSTALL_TARGETS)
  target_include_directories(${t} INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zqwrev>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zqwrev/platform>)
endforeach()

install(TARGETS ${ZQW_INSTALL_TARGETS} EXPORT zqwrevTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The drawing library, which libzqwwin loads from its own folder the first time something is
# drawn; nothing links it, so it is no target of the package.
install(TARGETS zqwdraw LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The module's interface keeps its folders: include/zqwrev/store/TaxRev.h and so on.
foreach(header IN LISTS ZQWREV_PUBLIC_HEADERS)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/zqwrev/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zqwrev/${folder})
endforeach()
# The host interface (include/zqwrev/host/) and the export marks the build made.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/hostif/include/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zqwrev
  FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${ZQW_GENERATED_INCLUDE_DIR}/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zqwrev
  FILES_MATCHING PATTERN "*_export.h")
# The platform's headers, the host's resources (the ids and the resource module a host
# makes its resource handle) and the host utility library's own headers sit beside them.
foreach(dir platform/text/include platform/win/include platform/afx/include platform/kits/include hostlibs/res/include
            hostlibs/util/include)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zqwrev/platform
    FILES_MATCHING PATTERN "*.h")
endforeach()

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
