# The clock model as the builds off Windows (the X11 hack, the web page) take
# it from the Windows saver's folders: the whole base and clock folders (as
# their libraries there take them) and the portable files of settings/, as
# ZANTHIC_MODEL_SOURCES (absolute paths); and the program's strings from its
# resource script, written to generated/zanthic_strings.inc in the build.
file(GLOB ZANTHIC_MODEL_SOURCES CONFIGURE_DEPENDS ${ZANTHIC_ROOT}/clock/*.cpp)
foreach(file settings/ClockSettings.cpp settings/SettingsTable.cpp base/OleDateTime.cpp base/DpiScale.cpp)
  list(APPEND ZANTHIC_MODEL_SOURCES ${ZANTHIC_ROOT}/${file})
endforeach()

file(STRINGS ${ZANTHIC_ROOT}/res/zanthic.rc rc_strings REGEX "^[ \t]*IDS_[A-Z_]+[ \t]+\"")
set(table "")
foreach(line IN LISTS rc_strings)
  string(REGEX REPLACE "^[ \t]*(IDS_[A-Z_]+)[ \t]+(\".*\")[ \t]*$" "    {\\1, \\2},\n" entry "${line}")
  string(APPEND table "${entry}")
endforeach()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/generated/zanthic_strings.inc.new "${table}")
configure_file(${CMAKE_CURRENT_BINARY_DIR}/generated/zanthic_strings.inc.new
               ${CMAKE_CURRENT_BINARY_DIR}/generated/zanthic_strings.inc COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZANTHIC_ROOT}/res/zanthic.rc)
