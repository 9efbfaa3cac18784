# Cross build for 32-bit Windows with mingw-w64. The posix-thread variant of the compiler,
# because the win32-thread one has no std::mutex or std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ZQW_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZQW_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZQW_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZQW_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZQW_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
