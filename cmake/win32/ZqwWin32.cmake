# The Windows build (preset win32): the real Windows headers and libraries take the place of
# the platform stand-in (platform/win is not built), and the dependencies come from
# cmake/win32/build-deps.sh, static, under ZQW_WIN32_DEPS.
set(ZQW_WIN32_DEPS "${PROJECT_SOURCE_DIR}/build/win32-deps" CACHE PATH
  "Folder of the Windows dependencies made by cmake/win32/build-deps.sh")

function(zqw_win32_dependency target library)
  set(file "${ZQW_WIN32_DEPS}/lib/lib${library}.a")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: run cmake/win32/build-deps.sh first")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${ZQW_WIN32_DEPS}/include")
endfunction()

zqw_win32_dependency(PkgConfig::SQLITE3 sqlite3)
zqw_win32_dependency(PkgConfig::SODIUM sodium)
# The static libsodium is linked without its import marks.
set_property(TARGET PkgConfig::SODIUM PROPERTY INTERFACE_COMPILE_DEFINITIONS SODIUM_STATIC)
zqw_win32_dependency(pugixml::pugixml pugixml)

# zqwwin on Windows is the system itself: the ANSI API (no UNICODE), and a small shim folder
# (cmake/win32/include) whose win/*.h headers bring in <windows.h>.
add_library(zqwwin INTERFACE)
target_include_directories(zqwwin INTERFACE $<BUILD_INTERFACE:${CMAKE_CURRENT_LIST_DIR}/include>)
target_compile_definitions(zqwwin INTERFACE NOMINMAX _WIN32_WINNT=0x0601)
target_link_libraries(zqwwin INTERFACE zqwtext gdi32 user32 comdlg32 comctl32 msimg32 shlwapi winspool)
# The host's resources are a resource script compiled by windres (hostlibs/res).
enable_language(RC)
# DLLs are named as on Windows: zqwrev.dll, not libzqwrev.dll.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
# The runtime of the compiler goes into every DLL, so the DLLs need nothing beside them.
add_link_options(-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic)
