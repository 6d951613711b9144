# The win32 thread model: the posix one links winpthreads, which imports
# functions that Windows XP lacks. -static keeps the runtimes inside every
# executable.
set(CMAKE_C_COMPILER ${ZANTHIC_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${ZANTHIC_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${ZANTHIC_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZANTHIC_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

# The PE header names the floor as both OS and subsystem version: a Windows
# older than that refuses the program instead of failing inside it.
string(REPLACE "." ";" _floor ${ZANTHIC_WINDOWS_FLOOR})
list(GET _floor 0 _major)
list(GET _floor 1 _minor)
set(_versions "-Wl,--major-os-version,${_major},--minor-os-version,${_minor}")
string(APPEND _versions ",--major-subsystem-version,${_major},--minor-subsystem-version,${_minor}")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${_versions})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${_versions})
