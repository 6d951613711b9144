set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZANTHIC_TRIPLE i686-w64-mingw32)
# The oldest Windows this build loads on (NT version): Windows XP.
set(ZANTHIC_WINDOWS_FLOOR 5.1)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
