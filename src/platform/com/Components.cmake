# vaz_register_components(<target> MANIFEST <file>)
#
# Makes the COM classes of a component library creatable by ProgID and CLSID through the
# component registry (platform_com), so that deliverables that "use X through COM" never link X.
# <file> is checked in beside the library's sources and lists its classes, one a line, with '#'
# starting a comment:
#
#     class {B109A270-1848-11D3-B66E-080009C16B5C} VazMk1.Makerhub
#     class {B109A270-1848-11D3-B66E-080009C16B5C} VazMk1.Makerhub.1
#
# The build writes "components/<target>.manifest" beside the built library (that is
# ${CMAKE_BINARY_DIR}/lib/components/), naming the library's file and these classes. On the first
# request for one of them the registry loads the library from that folder and calls its entry
# point, declared in C++ with VAZ_COMPONENT_ENTRY(registry) { ... } (platform/com/ComponentRegistry.h).
# <target> must be a SHARED or MODULE library. A malformed line stops the configuration.
function(vaz_register_components target)
  cmake_parse_arguments(ARG "" "MANIFEST" "" ${ARGN})
  if(NOT ARG_MANIFEST)
    message(FATAL_ERROR "vaz_register_components(${target}): MANIFEST <file> is required")
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "SHARED_LIBRARY" AND NOT type STREQUAL "MODULE_LIBRARY")
    message(FATAL_ERROR "vaz_register_components(${target}): ${target} is not a shared or module library")
  endif()
  get_filename_component(source "${ARG_MANIFEST}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")

  set(hex "[0-9A-Fa-f]")
  set(guid "{${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}}")
  set(content "# Written by vaz_register_components from ${source}; do not edit.\nlibrary $<TARGET_FILE_NAME:${target}>\n")
  set(count 0)
  file(STRINGS "${source}" lines)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^class[ \t]+${guid}[ \t]+[A-Za-z][A-Za-z0-9._-]*$")
      message(FATAL_ERROR "${source}: not a line \"class {CLSID} ProgID\": ${line}")
    endif()
    string(APPEND content "${line}\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${source}: names no class")
  endif()
  file(GENERATE OUTPUT "$<TARGET_FILE_DIR:${target}>/components/${target}.manifest" CONTENT "${content}")
endfunction()
