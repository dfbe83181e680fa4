# Cross-builds the Windows program on Debian with mingw-w64 (its posix
# flavour, whose C++ library has std::thread), and runs what it builds, the
# tests among them, under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_SYSTEM_VERSION 10)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's Wine has no preloader to keep its fixed addresses free, so a
# randomised address space now and then stops a program from starting;
# setarch gives Wine the one fixed layout.
set(CMAKE_CROSSCOMPILING_EMULATOR setarch;--addr-no-randomize;wine)

# The C++ runtime and the threads library built into every program, so that
# each runs on a bare Windows with nothing beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
