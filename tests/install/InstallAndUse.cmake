# Installs the build tree into WORK_DIR/prefix, builds the consumer project against it and runs
# the consumer, which fails on any wrong answer.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
# What is installed searches for libraries only in its own place: no empty or relative entry
# (the current folder) and nothing of the build tree.
run(${CMAKE_COMMAND} "-DFOLDERS=${prefix}/lib;${prefix}/bin" -DFORBIDDEN=${BUILD_DIR}
    -P ${CMAKE_CURRENT_LIST_DIR}/CheckRunpaths.cmake)
# The installed module exports its interface and nothing else.
run(${CMAKE_COMMAND} -DLIBRARY=${prefix}/lib/libzqwrev.so -P ${CMAKE_CURRENT_LIST_DIR}/CheckExports.cmake)
# The server plugin is installed beside the host libraries, finds what it needs and links no
# library of ours (the host hands it what it calls); the family store library itself needs no
# PostgreSQL client.
if(NOT EXISTS ${prefix}/lib/libzqwflat_pg.so)
  message(FATAL_ERROR "the server plugin is not installed beside the host libraries")
endif()
execute_process(COMMAND ldd ${prefix}/lib/libzqwflat_pg.so OUTPUT_VARIABLE plugin_needs RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR plugin_needs MATCHES "not found" OR NOT plugin_needs MATCHES "libpq"
   OR plugin_needs MATCHES "libzqw")
  message(FATAL_ERROR "the installed server plugin does not find its libraries, or links one of ours:\n${plugin_needs}")
endif()
execute_process(COMMAND readelf -d ${prefix}/lib/libzqwflat.so OUTPUT_VARIABLE flat_needs)
if(flat_needs MATCHES "libpq")
  message(FATAL_ERROR "libzqwflat.so links the PostgreSQL client itself")
endif()
# Only public headers are installed: none of the module's internal ones.
foreach(internal controls/HtmlText.h dialogs/TaxForms.h queries/ReviewListCollect.h store/ReviewTree.h host/SetupSettings.h)
  if(EXISTS ${prefix}/include/zqwrev/${internal})
    message(FATAL_ERROR "an internal header is installed: include/zqwrev/${internal}")
  endif()
endforeach()
set(flags "")
if(SANITIZE)
  set(flags "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build -G Ninja -DCMAKE_PREFIX_PATH=${prefix} ${flags})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
file(MAKE_DIRECTORY ${WORK_DIR}/home)
run(${CMAKE_COMMAND} -E env ZQW_HOME=${WORK_DIR}/home ZQW_USER=ab1 ${WORK_DIR}/build/consumer)

# The installed program finds the modules it loads in the installed library folder: the
# drawing library for a card, written whole.
if(EXISTS ${prefix}/bin/zqwrev)
  file(MAKE_DIRECTORY ${WORK_DIR}/cli-home)
  run(${CMAKE_COMMAND} -E env ZQW_USER=ab1 ${prefix}/bin/zqwrev --home ${WORK_DIR}/cli-home init)
  run(${CMAKE_COMMAND} -E env ZQW_USER=ab1 ${prefix}/bin/zqwrev --home ${WORK_DIR}/cli-home
      card --png ${WORK_DIR}/card.png)
  file(SIZE ${WORK_DIR}/card.png card_size)
  if(card_size LESS 1000)
    message(FATAL_ERROR "the installed program drew no card")
  endif()
endif()

# The pkg-config file names the same libraries.
find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig ${PKG_CONFIG} --exists zqwrev)
endif()
