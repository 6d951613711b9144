# VERSION holds the version as people read it, three numbers a.b.c. The
# file version is a.b.0.c: the settings dialog's label shows the first, the
# second and the fourth number, so it reads the same as every other place.
# Sets ZANTHIC_VERSION (a.b.c) and ZANTHIC_VERSION_QUAD (a.b.0.c).
get_filename_component(_zanthic_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(STRINGS ${_zanthic_root}/VERSION ZANTHIC_VERSION LIMIT_COUNT 1)
if(NOT ZANTHIC_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "VERSION is \"${ZANTHIC_VERSION}\": three numbers a.b.c are expected")
endif()
set(ZANTHIC_VERSION_QUAD "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.0.${CMAKE_MATCH_3}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_zanthic_root}/VERSION)
