# Generated table classes: one definition file per table (<Class>.table) turned into
# <Class>.h and <Class>.cpp by tools/tablegen/tablegen.py at build time. Callers include
# "dbase/<library>/<Class>.h"; the library that compiles the sources adds
# ${VAZ_GENERATED_DIR} to its include path (PUBLIC, so its users find the headers too).

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(VAZ_TABLEGEN ${PROJECT_SOURCE_DIR}/tools/tablegen/tablegen.py)
set(VAZ_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

# vaz_generate_tables(<out-var> LIBRARY <library> DEFINITIONS <file.table> ...)
# Sets <out-var> to the generated sources and headers, in class-name order ignoring case. Each
# pair is rebuilt when its definition or the generator changes.
function(vaz_generate_tables out_var)
  cmake_parse_arguments(ARG "" "LIBRARY" "DEFINITIONS" ${ARGN})
  if(NOT ARG_LIBRARY)
    message(FATAL_ERROR "vaz_generate_tables: LIBRARY is required")
  endif()
  set(out_dir ${VAZ_GENERATED_DIR}/dbase/${ARG_LIBRARY})
  file(MAKE_DIRECTORY ${out_dir})
  # Class-name order ignoring case: the library links the generated objects in this order, and
  # so the classes register with the table registry in it (tools/tablegen/README.md).
  set(definitions)
  foreach(definition IN LISTS ARG_DEFINITIONS)
    get_filename_component(definition ${definition} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND definitions ${definition})
  endforeach()
  list(SORT definitions COMPARE FILE_BASENAME CASE INSENSITIVE)
  set(generated)
  foreach(definition IN LISTS definitions)
    get_filename_component(class ${definition} NAME_WE)
    set(header ${out_dir}/${class}.h)
    set(source ${out_dir}/${class}.cpp)
    add_custom_command(
      OUTPUT ${header} ${source}
      COMMAND Python3::Interpreter ${VAZ_TABLEGEN}
              --library ${ARG_LIBRARY} --output-dir ${out_dir} ${definition}
      MAIN_DEPENDENCY ${definition}
      DEPENDS ${VAZ_TABLEGEN}
      COMMENT "Generating table class ${class}"
      VERBATIM)
    list(APPEND generated ${header} ${source})
  endforeach()
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()
