# The files under <root>/<folder> that match one of the patterns. Subfolders belong to their
# parent, except those of form/, which are libraries of their own.
function(vanto_glob out root folder)
  list(TRANSFORM ARGN PREPEND ${root}/${folder}/ OUTPUT_VARIABLE patterns)
  if(folder STREQUAL "form")
    file(GLOB files CONFIGURE_DEPENDS ${patterns})
  else()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# vanto_generate(<input> OUTPUT <file>... COMMAND <command>... [DEPENDS <file>...])
#
# Has the build make the outputs from the input by the command, and adds them to `sources`.
macro(vanto_generate input)
  cmake_parse_arguments(generate "" "" "OUTPUT;COMMAND;DEPENDS" ${ARGN})
  add_custom_command(
    OUTPUT ${generate_OUTPUT}
    COMMAND ${generate_COMMAND}
    DEPENDS ${input} ${generate_DEPENDS})
  list(APPEND sources ${generate_OUTPUT})
endmacro()

# vanto_folder(<folder> [USES <folder>...] [LINKS <library>...])
#
# Makes src/<folder> the library vanto_<folder>. A Bison grammar x.yy gives x.cpp and x.h, included
# as "<folder>/x.h"; a re2c lexer x.re gives x.cpp; a table x.tsv gives the rows of a C++ array,
# included by its path under src/ as "<folder>/x.inc", or "<folder>/<subfolder>/x.inc".
function(vanto_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LINKS")
  set(root ${PROJECT_SOURCE_DIR}/src)
  set(generated ${PROJECT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${generated}/${folder})

  vanto_glob(sources ${root} ${folder} *.cpp)
  list(REMOVE_ITEM sources ${root}/driver/main.cpp)

  vanto_glob(grammars ${root} ${folder} *.yy)
  foreach(grammar IN LISTS grammars)
    cmake_path(GET grammar STEM stem)
    set(out ${generated}/${folder}/${stem})
    vanto_generate(${grammar} OUTPUT ${out}.cpp ${out}.h
                   COMMAND ${BISON_EXECUTABLE} --header=${out}.h -o ${out}.cpp ${grammar})
  endforeach()

  vanto_glob(lexers ${root} ${folder} *.re)
  foreach(lexer IN LISTS lexers)
    cmake_path(GET lexer STEM stem)
    set(out ${generated}/${folder}/${stem}.cpp)
    vanto_generate(${lexer} OUTPUT ${out} COMMAND ${RE2C} -W --no-generation-date -o ${out} ${lexer})
  endforeach()

  vanto_glob(tables ${root} ${folder} *.tsv)
  set(rows_script ${PROJECT_SOURCE_DIR}/cmake/table_rows.cmake)
  foreach(table IN LISTS tables)
    cmake_path(RELATIVE_PATH table BASE_DIRECTORY ${root} OUTPUT_VARIABLE relative)
    cmake_path(REPLACE_EXTENSION relative LAST_ONLY .inc OUTPUT_VARIABLE included)
    set(out ${generated}/${included})
    cmake_path(GET out PARENT_PATH out_folder)
    file(MAKE_DIRECTORY ${out_folder})
    vanto_generate(${table} OUTPUT ${out} DEPENDS ${rows_script}
                   COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -DROWS=${out} -P ${rows_script})
  endforeach()

  string(REPLACE "/" "_" target vanto_${folder})
  string(REPLACE "/" "_" used "${arg_USES}")
  list(TRANSFORM used PREPEND vanto_)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root} ${generated})
  target_link_libraries(${target} ${scope} ${used} ${arg_LINKS})
  set_property(GLOBAL APPEND PROPERTY VANTO_FOLDERS ${folder})
endfunction()
