# Settings every target of the repository shares: warnings, sanitizers, hidden visibility.

add_library(zqw_warnings INTERFACE)
target_compile_options(zqw_warnings INTERFACE -Wall -Wextra)

if(ZQWREV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# zqw_library(NAME <target> DIR <folder> [PUBLIC_INCLUDE <dirs>...] [DEPS <libs>...] [PRIVATE_DEPS <libs>...])
# A shared library built from every .cpp below DIR/src (or DIR when it has no src/),
# with hidden visibility: only what is marked for export leaves the library.
function(zqw_library)
  cmake_parse_arguments(L "" "NAME;DIR" "PUBLIC_INCLUDE;DEPS;PRIVATE_DEPS;SOURCE_DIRS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_SOURCE_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  add_library(${L_NAME} SHARED ${sources})
  add_library(zqwrev::${L_NAME} ALIAS ${L_NAME})
  set_target_properties(${L_NAME} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    INSTALL_RPATH "$ORIGIN"
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  target_compile_features(${L_NAME} PUBLIC cxx_std_20)
  foreach(inc IN LISTS L_PUBLIC_INCLUDE)
    target_include_directories(${L_NAME} PUBLIC $<BUILD_INTERFACE:${inc}>)
  endforeach()
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS} PRIVATE zqw_warnings ${L_PRIVATE_DEPS})
endfunction()
