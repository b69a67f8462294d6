# Cross-compiling for 64-bit Windows with the distribution's MinGW-w64
# compiler (the POSIX threads variant): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVEX_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVEX_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVEX_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVEX_MINGW_TARGET}-windres)

# Headers and libraries come from the target's tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TARVEX_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
