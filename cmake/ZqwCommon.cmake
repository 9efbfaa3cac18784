# Settings every target of the repository shares: warnings, sanitizers, fuzzing
# instrumentation, hidden visibility, and how a library is made.

add_library(zqw_warnings INTERFACE)
target_compile_options(zqw_warnings INTERFACE -Wall -Wextra)

if(ZQWREV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz preset instruments every source it compiles, libraries included, so that the
# fuzzers get coverage feedback and AddressSanitizer from all the code they reach; only the
# fuzzer programs themselves link libFuzzer's driver (fuzz/CMakeLists.txt).
if(ZQWREV_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# zqw_shared_library_layout(<target>...)
# A shared library or module of ours lies in ZQW_LIBRARY_OUTPUT_DIR beside all the others, in
# the build tree as once installed, and finds them (and the modules it loads) through $ORIGIN
# alone: its search path is the same in both places and names no other folder. A search path
# of the build tree would be rewritten at install time, and for that CMake pads it with empty
# entries, which the loader reads as the current folder.
function(zqw_shared_library_layout)
  if(WIN32)
    return()
  endif()
  set_target_properties(${ARGN} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${ZQW_LIBRARY_OUTPUT_DIR}
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
  # Fewer lookups at start: the GNU hash table only, and the library's calls of its own
  # functions bound inside it at link time (nothing of ours is interposed: a program that
  # defines a function of the same name keeps it to itself).
  foreach(target IN LISTS ARGN)
    target_link_options(${target} PRIVATE -Wl,-O1 -Wl,--hash-style=gnu -Wl,-Bsymbolic-functions)
  endforeach()
endfunction()

include(GenerateExportHeader)
# Generated headers of every library (the export marks) go to one folder on the include path.
set(ZQW_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)

# zqw_library(NAME <name> EXPORT_MACRO <macro> SOURCES <files>...
#             [PUBLIC_INCLUDE <dirs>...] [DEPS <libs>...] [PRIVATE_DEPS <libs>...])
# A library in two parts: the object core <name>_core, compiled once from the listed
# sources, and the shared library <name> made of those objects. Tests, fuzzers and
# benchmarks that need the library's insides link the core; everything else links the
# shared library. Both are built with hidden visibility: only what carries the library's
# export mark (from <name>_export.h, made by the build) leaves the shared library.
function(zqw_library)
  cmake_parse_arguments(L "" "NAME;EXPORT_MACRO" "SOURCES;PUBLIC_INCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(core ${L_NAME}_core)
  add_library(${core} OBJECT ${L_SOURCES})
  add_library(${L_NAME} SHARED)
  add_library(zqwrev::${L_NAME} ALIAS ${L_NAME})
  foreach(target IN ITEMS ${core} ${L_NAME})
    set_target_properties(${target} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON
      POSITION_INDEPENDENT_CODE ON)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${ZQW_GENERATED_INCLUDE_DIR}>)
    foreach(inc IN LISTS L_PUBLIC_INCLUDE)
      target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${inc}>)
    endforeach()
    target_link_libraries(${target} PUBLIC ${L_DEPS})
  endforeach()
  # The core's objects are the library's own code: they are compiled as exporting.
  target_compile_definitions(${core} PRIVATE ${L_NAME}_EXPORTS)
  target_link_libraries(${core} PRIVATE zqw_warnings PUBLIC ${L_PRIVATE_DEPS})
  target_link_libraries(${L_NAME} PRIVATE ${core} ${L_PRIVATE_DEPS})
  set_target_properties(${L_NAME} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  zqw_shared_library_layout(${L_NAME})
  generate_export_header(${L_NAME}
    BASE_NAME ${L_NAME}
    EXPORT_MACRO_NAME ${L_EXPORT_MACRO}
    EXPORT_FILE_NAME ${ZQW_GENERATED_INCLUDE_DIR}/${L_NAME}_export.h)
endfunction()
