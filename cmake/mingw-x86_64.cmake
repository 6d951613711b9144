set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZANTHIC_TRIPLE x86_64-w64-mingw32)
# The oldest Windows this build loads on (NT version): Windows 7.
set(ZANTHIC_WINDOWS_FLOOR 6.1)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
