# The Linux half of the store exchange, run by ctest: ZQWREV (the Linux command-line host)
# makes a new data folder FOLDER with user LIN and stores client 21's tag in its family.db.
file(REMOVE_RECURSE "${FOLDER}")
foreach(step IN ITEMS "init"
    "tag;--client;21;--family;7;--form;F20;--table;0;--table-instance;0;--section;2;--field;5;--line;0;--state;suspect;--note;written on Linux")
  execute_process(COMMAND "${ZQWREV}" --home "${FOLDER}" --user LIN ${step} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "zqwrev ${step} failed: ${failed}")
  endif()
endforeach()
