# The clock model as the X11 hack builds it from the Windows saver's folders:
# the whole clock folder (as its library there takes it) and the portable
# files of settings/ and framework/. ZANTHIC_MODEL_SOURCES, absolute paths.
file(GLOB ZANTHIC_MODEL_SOURCES CONFIGURE_DEPENDS ${ZANTHIC_ROOT}/clock/*.cpp)
foreach(file settings/ClockSettings.cpp settings/SettingsTable.cpp framework/OleDateTime.cpp framework/DpiScale.cpp)
  list(APPEND ZANTHIC_MODEL_SOURCES ${ZANTHIC_ROOT}/${file})
endforeach()
